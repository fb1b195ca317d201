// The real surroundings of the program: Qt message boxes and file dialogs,
// the desktop's virtual screen and its web browser.
#pragma once

void InstallQtHosts();
