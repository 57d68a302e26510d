#include "print/Pagina.h"
#include "caso/ArquivoDeCaso.h"
