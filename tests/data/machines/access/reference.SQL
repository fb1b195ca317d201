VERSION 1.1.1;
CREATE TABLE T_Feeder
  ([ID] COUNTER
  ,[FeederID] Integer
	,[Comment] Text(255)
	,[Pattern] Text(255)
  ,[Used] Integer
  ,[Total] Integer
  ,[PosX] decimal(5,2)
  ,[PosY] decimal(5,2)
  ,[Rotation] decimal(5,2)
  ,[Cost] decimal(5,2)
  ,[PartTotalCost] decimal(5,2)
  ,[BigPad] YesNo
  ,[TYPE] Integer
  ,[Height] Integer
  ,[PCNT] Integer
  ,[SLV] Integer
  ,[LCNT] Integer
  ,[Part] Integer
  ,[Nozzle] Integer
  ,[Opt] Integer
  ,[Pointfiducial] Integer
  ,[MATP] Integer
  ,[MALI] Integer
  );
CREATE TABLE T_Component
  ([ID] COUNTER 
,[Component_sort_ID] Integer
,[MidX] decimal(5,2)
,[MidY] decimal(5,2)
,[Rotation] decimal(5,2)
,[Comment_Value] Double
,[is_numeric] YesNo
,[is_throughhole] YesNo
,[is_top] YesNo
,[contains_comment] YesNo
,[contains_percentage] YesNo
,[contains_material] YesNo
,[contains_voltage] YesNo
,[contains_power] YesNo
,[contains_current] YesNo
,[Firstpad] YesNo
,[BigPad] YesNo
,[ignore] YesNo
,[Holesize]  decimal(5,2)
,[Layer] Text(255)
,[Pattern] Text(255)
,[Comment] Text(255)
,[Designator] Text(255)
 ,[Material] Text(255)
 ,[Voltage] Text(255)
 ,[Percentage] Text(255)
 ,[Power] Text(255)
 ,[Current] Text(255)
 ,[Uniqueid] Text(255)
); 
CREATE UNIQUE INDEX [ByID]
   ON T_Component ([ID])
   WITH PRIMARY ;
INSERT INTO T_Component
([Component_sort_ID],[MidX],[MidY],[Rotation],[Comment_Value],[is_numeric],[is_throughhole],[is_top],[contains_comment],[contains_percentage],[contains_material],[contains_voltage],[contains_power],[contains_current],[Firstpad],[BigPad],[ignore],[Holesize],[Layer],[Pattern],[Comment],[Designator],[Material])
  VALUES ("1","12.50","-3.25","90.00","0",False,False,True,False,False,False,False,False,False,True,False,False," 0.00","TOP","0805","10k","R1","");
INSERT INTO T_Component
([Component_sort_ID],[MidX],[MidY],[Rotation],[Comment_Value],[is_numeric],[is_throughhole],[is_top],[contains_comment],[contains_percentage],[contains_material],[contains_voltage],[contains_power],[contains_current],[Firstpad],[BigPad],[ignore],[Holesize],[Layer],[Pattern],[Comment],[Designator],[Material])
  VALUES ("1","-1.50"," 0.00","359.90","0",False,False,True,False,False,False,False,False,False,True,False,False," 0.00","TOP","0805","10k","R2","");
INSERT INTO T_Component
([Component_sort_ID],[MidX],[MidY],[Rotation],[Comment_Value],[is_numeric],[is_throughhole],[is_top],[contains_comment],[contains_percentage],[contains_material],[contains_voltage],[contains_power],[contains_current],[Firstpad],[BigPad],[ignore],[Holesize],[Layer],[Pattern],[Comment],[Designator],[Material])
  VALUES ("2"," 0.70","25.40","270.00","0",False,False,True,False,False,False,False,False,False,True,False,False," 0.00","TOP","0603","100nF","C1","");
INSERT INTO T_Component
([Component_sort_ID],[MidX],[MidY],[Rotation],[Comment_Value],[is_numeric],[is_throughhole],[is_top],[contains_comment],[contains_percentage],[contains_material],[contains_voltage],[contains_power],[contains_current],[Firstpad],[BigPad],[ignore],[Holesize],[Layer],[Pattern],[Comment],[Designator],[Material])
  VALUES ("3","10.00","10.00"," 0.00","0",False,True,True,False,False,False,False,False,False,True,False,False," 0.00","TOP","HDR3","CONN","J1","");
INSERT INTO T_Component
([Component_sort_ID],[MidX],[MidY],[Rotation],[Comment_Value],[is_numeric],[is_throughhole],[is_top],[contains_comment],[contains_percentage],[contains_material],[contains_voltage],[contains_power],[contains_current],[Firstpad],[BigPad],[ignore],[Holesize],[Layer],[Pattern],[Comment],[Designator],[Material])
  VALUES ("4","20.00","20.00"," 0.00","0",False,False,True,False,False,False,False,False,False,True,False,False," 0.00","TOP","SO8","NF","U1","");
CREATE UNIQUE INDEX [ByID]
   ON T_Feeder ([ID])
   WITH PRIMARY ;
INSERT INTO T_Feeder
([ID],[Comment],[Pattern],[Used],[Total],[PosX],[PosY],[Rotation],[Cost],[PartTotalCost],[BigPad],[TYPE],[Height],[PCNT],[SLV],[LCNT],[Part],[Nozzle],[Opt],[Pointfiducial],[MATP],[MALI])
  VALUES (1,"10k","0805",0,0," 0.00"," 0.00"," 0.00"," 0.00"," 0.00",False,0,0,0,0,0,0,0,0,0,0,0);
INSERT INTO T_Feeder
([ID],[Comment],[Pattern],[Used],[Total],[PosX],[PosY],[Rotation],[Cost],[PartTotalCost],[BigPad],[TYPE],[Height],[PCNT],[SLV],[LCNT],[Part],[Nozzle],[Opt],[Pointfiducial],[MATP],[MALI])
  VALUES (2,"100nF","0603",0,0," 0.00"," 0.00"," 0.00"," 0.00"," 0.00",False,0,0,0,0,0,0,0,0,0,0,0);
INSERT INTO T_Feeder
([ID],[Comment],[Pattern],[Used],[Total],[PosX],[PosY],[Rotation],[Cost],[PartTotalCost],[BigPad],[TYPE],[Height],[PCNT],[SLV],[LCNT],[Part],[Nozzle],[Opt],[Pointfiducial],[MATP],[MALI])
  VALUES (3,"CONN","HDR3",0,0," 0.00"," 0.00"," 0.00"," 0.00"," 0.00",False,0,0,0,0,0,0,0,0,0,0,0);
INSERT INTO T_Feeder
([ID],[Comment],[Pattern],[Used],[Total],[PosX],[PosY],[Rotation],[Cost],[PartTotalCost],[BigPad],[TYPE],[Height],[PCNT],[SLV],[LCNT],[Part],[Nozzle],[Opt],[Pointfiducial],[MATP],[MALI])
  VALUES (4,"NF","SO8",0,0," 0.00"," 0.00"," 0.00"," 0.00"," 0.00",False,0,0,0,0,0,0,0,0,0,0,0);
