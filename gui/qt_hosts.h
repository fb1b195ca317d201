// The real surroundings of the program: Qt message boxes and file dialogs,
// the desktop's virtual screen and its web browser.
#pragma once

#include <QStringList>
#include <string>

void InstallQtHosts();

class TOpenDialog;
// The file dialog host: runs Qt's dialog for `dialog` and, when the user
// accepts, gives back the file named.
bool RunQtFileDialog(TOpenDialog& dialog);

// A dialog filter ("Text (*.txt)|*.txt|All (*.*)|*.*") as Qt's name
// filters, each showing the patterns it filters by once:
// "Text (*.txt)", "All (*)".
QStringList QtNameFilters(const std::string& filter);
