#include "core/tempo.h"
#include "app/Programa.h"
