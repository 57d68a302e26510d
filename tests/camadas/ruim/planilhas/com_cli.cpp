#include "planilhas/Csv.h"
#include "cli/Lote.h"
