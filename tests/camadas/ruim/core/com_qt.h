#pragma once
#include <QString>
#include <chrono>
#include "core/tempo.h"
