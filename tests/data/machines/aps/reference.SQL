BeginTransaction;
CREATE TABLE [Feeders]
   ([FeederNum] Float
   ,[Type] Text(50)
   ,[Width] Text(50)
   ,[Pitch] Text(50)
   ,[Time] Float
   ,[Rows] Integer
   ,[Columns] Integer
   ,[ColDx] Float
   ,[RowDy] Float
   ,[X_Pos] Text(50)
   ,[Y_Pos] Text(50)
   ,[HeadSpeed] Text(4)
   ,[Centering] Text(6)
   ,[X_Dim] Float
   ,[Y_Dim] Float
   ,[Height] Text(50)
   ,[LaserOffset] Text(50)
   ,[OutlineNum] Text(3)
   ,[ComponentPkg] Text(50)
   ,[Correction] Text(5)
   ,[Count] Integer
   ,[Z_PickAdj] Float
   ,[Comments] Text(255)
   );
CREATE TABLE [PanelData]
   ([Name] Text(50)
   ,[Value] Text(50)
   );
CREATE TABLE [Components]
   ([ComponentNum] Float
   ,[ComponentPkg] Text(50)
   ,[Height] Integer
   ,[OutlineNum] Integer
   ,[LaserOffset] Text(6)
   ,[Centering] Text(6)
   ,[HeadSpeed] Text(6)
   ,[ToolNum] Integer
   ,[Comments] Text(50)
   );
CREATE UNIQUE INDEX [Name]
   ON [PanelData]([Name]
                 );
Commit;
BeginTransaction;
INSERT INTO [Feeders]
   ([FeederNum]
   ,[Type]
   ,[Width]
   ,[Pitch]
   ,[Time]
   ,[Rows]
   ,[Columns]
   ,[ColDx]
   ,[RowDy]
   ,[X_Pos]
   ,[Y_Pos]
   ,[HeadSpeed]
   ,[Centering]
   ,[X_Dim]
   ,[Y_Dim]
   ,[Height]
   ,[LaserOffset]
   ,[OutlineNum]
   ,[ComponentPkg]
   ,[Correction]
   ,[Count]
   ,[Z_PickAdj]
   ,[Comments]
   )
 Values
   ("1"
   ,"Bank"
   ,"8mm"
   ,""
   ,"0"
   ,1
   ,1
   ,"0"
   ,"0"
   ,"2.42716535433071"
   ,"20.2948818897638"
   ,"Fast"
   ,"XY"
   ," 0.50"
   ," 0.75"
   ,"0.015748031496063"
   ,"7.8740157480315E-03"
   ,"1"
   ,""
   ,"None"
   ,-1
   ,"0"
   ,"10k"
   );
INSERT INTO [Feeders]
   ([FeederNum]
   ,[Type]
   ,[Width]
   ,[Pitch]
   ,[Time]
   ,[Rows]
   ,[Columns]
   ,[ColDx]
   ,[RowDy]
   ,[X_Pos]
   ,[Y_Pos]
   ,[HeadSpeed]
   ,[Centering]
   ,[X_Dim]
   ,[Y_Dim]
   ,[Height]
   ,[LaserOffset]
   ,[OutlineNum]
   ,[ComponentPkg]
   ,[Correction]
   ,[Count]
   ,[Z_PickAdj]
   ,[Comments]
   )
 Values
   ("2"
   ,"Bank"
   ,"8mm"
   ,""
   ,"0"
   ,1
   ,1
   ,"0"
   ,"0"
   ,"2.42716535433071"
   ,"20.2948818897638"
   ,"Fast"
   ,"XY"
   ," 0.50"
   ," 0.75"
   ,"0.015748031496063"
   ,"7.8740157480315E-03"
   ,"1"
   ,""
   ,"None"
   ,-1
   ,"0"
   ,"100nF"
   );
INSERT INTO [Feeders]
   ([FeederNum]
   ,[Type]
   ,[Width]
   ,[Pitch]
   ,[Time]
   ,[Rows]
   ,[Columns]
   ,[ColDx]
   ,[RowDy]
   ,[X_Pos]
   ,[Y_Pos]
   ,[HeadSpeed]
   ,[Centering]
   ,[X_Dim]
   ,[Y_Dim]
   ,[Height]
   ,[LaserOffset]
   ,[OutlineNum]
   ,[ComponentPkg]
   ,[Correction]
   ,[Count]
   ,[Z_PickAdj]
   ,[Comments]
   )
 Values
   ("3"
   ,"Bank"
   ,"8mm"
   ,""
   ,"0"
   ,1
   ,1
   ,"0"
   ,"0"
   ,"2.42716535433071"
   ,"20.2948818897638"
   ,"Fast"
   ,"XY"
   ," 0.50"
   ," 0.75"
   ,"0.015748031496063"
   ,"7.8740157480315E-03"
   ,"1"
   ,""
   ,"None"
   ,-1
   ,"0"
   ,"CONN"
   );
INSERT INTO [Feeders]
   ([FeederNum]
   ,[Type]
   ,[Width]
   ,[Pitch]
   ,[Time]
   ,[Rows]
   ,[Columns]
   ,[ColDx]
   ,[RowDy]
   ,[X_Pos]
   ,[Y_Pos]
   ,[HeadSpeed]
   ,[Centering]
   ,[X_Dim]
   ,[Y_Dim]
   ,[Height]
   ,[LaserOffset]
   ,[OutlineNum]
   ,[ComponentPkg]
   ,[Correction]
   ,[Count]
   ,[Z_PickAdj]
   ,[Comments]
   )
 Values
   ("4"
   ,"Bank"
   ,"8mm"
   ,""
   ,"0"
   ,1
   ,1
   ,"0"
   ,"0"
   ,"2.42716535433071"
   ,"20.2948818897638"
   ,"Fast"
   ,"XY"
   ," 0.50"
   ," 0.75"
   ,"0.015748031496063"
   ,"7.8740157480315E-03"
   ,"1"
   ,""
   ,"None"
   ,-1
   ,"0"
   ,"NF"
   );
INSERT INTO [Components]
   ([ComponentNum]
   ,[ComponentPkg]
   ,[Height]
   ,[OutlineNum]
   ,[LaserOffset]
   ,[Centering]
   ,[HeadSpeed]
   ,[ToolNum]
   ,[Comments]
   )
 Values
   ("1"
   ,"0805"
   ,"0"
   ,"1"
   ,"0"
   ,"WD"
   ,"High"
   ,"1"
   ,"R1"
   );
INSERT INTO [Components]
   ([ComponentNum]
   ,[ComponentPkg]
   ,[Height]
   ,[OutlineNum]
   ,[LaserOffset]
   ,[Centering]
   ,[HeadSpeed]
   ,[ToolNum]
   ,[Comments]
   )
 Values
   ("2"
   ,"0805"
   ,"0"
   ,"1"
   ,"0"
   ,"WD"
   ,"High"
   ,"1"
   ,"R2"
   );
INSERT INTO [Components]
   ([ComponentNum]
   ,[ComponentPkg]
   ,[Height]
   ,[OutlineNum]
   ,[LaserOffset]
   ,[Centering]
   ,[HeadSpeed]
   ,[ToolNum]
   ,[Comments]
   )
 Values
   ("3"
   ,"0603"
   ,"0"
   ,"1"
   ,"0"
   ,"WD"
   ,"High"
   ,"1"
   ,"C1"
   );
Commit;
