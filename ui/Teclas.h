#pragma once

#include <QChar>

// The key rule of the numeric edits: a decimal digit, or backspace (which
// reaches the key filters as '\b') to erase one.
inline bool DigitoOuRetrocesso(QChar c) {
    return c == QChar(8) || (c >= u'0' && c <= u'9');
}
