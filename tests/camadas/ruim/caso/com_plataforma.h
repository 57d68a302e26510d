#include "caso/ArquivoDeCaso.h"
#include "plataforma/Edicao.h"
