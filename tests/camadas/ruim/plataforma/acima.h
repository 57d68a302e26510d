#pragma once
#include "plataforma/Campo.h"
#include "core/tempo.h"
#include "ui/U_Principal.h"
