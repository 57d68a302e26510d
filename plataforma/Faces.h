#pragma once

// The faces the program carries inside it, when it does: the Windows build
// carries those the look and the page use on Debian (where they come from the
// system's font packages), so that nothing depends on the fonts a Windows
// machine happens to have.

namespace crono::plat {

// Makes the carried faces known to Qt, once, before any text is drawn.
void CarregarFacesEmbutidas();

}  // namespace crono::plat
