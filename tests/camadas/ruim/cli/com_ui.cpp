#include "planilhas/Planilha.h"
#include "ui/U_Principal.h"
#include "cli/Pdf.h"
