#include "planilhas/Planilha.h"
