#pragma once

// The faces the program carries inside it, when it does: the Windows build
// carries those the look and the page use on Debian (where they come from the
// system's font packages), so that nothing depends on the fonts a Windows
// machine happens to have.

class QFont;

namespace crono::plat {

// Makes the carried faces known to Qt, once, before any text is drawn.
void CarregarFacesEmbutidas();

// The program's face for every widget, the application's own and Qt's
// dialogs alike: also for the kinds of widget to which the system's look
// gives a face of its own (message boxes, the lists and headers of the file
// dialogs, menus, tooltips). Windows names faces there that Wine lacks, and
// Wine shows a serif one instead. Called again after a new style is set,
// which gives those kinds the system's faces again.
void UsarFaceEmTudo(const QFont& face);

}  // namespace crono::plat
