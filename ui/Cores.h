#pragma once

// The few colours the windows and their pictures share.
#include <QColor>

namespace crono::cores {

inline const QColor kLima(0, 255, 0);          // the display's digits and marks
inline const QColor kAmarelo(255, 255, 0);     // the memory mark and the period's display
inline const QColor kVermelho(255, 0, 0);      // "C", and the calendar's 7
inline const QColor kCinza(0x99, 0x99, 0x99);  // the fraction captions' ground

}  // namespace crono::cores
