#include "caso/ArquivoDeCaso.h"
#include "plataforma/Sistema.h"
#include "ui/U_Condenacoes.h"
