#include "print/Pagina.h"
#include "ui/Glifos.h"
