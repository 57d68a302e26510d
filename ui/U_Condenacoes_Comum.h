#pragma once

// What the files of the window of several convictions share: how a field of
// theirs is made, marked and read. Not for other windows.

#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <functional>
#include <string>

namespace crono::condenacoes {

inline QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// Terms are shown as the results write them ("8 a, 5 m, 20 d"), and the
// reader takes the commas between parts, so a term left as shown reads back;
// the text goes to it as typed, so that a refusal quotes it as typed ("8,5").
inline std::string TextoDeTempo(const QString& texto) {
    return texto.toStdString();
}

// The line below the results: what is wrong is told in this colour.
inline const QColor kTextoDoAviso(170, 0, 0);

// The property of a row's date picker that says a date was written in it:
// a picker always holds some date.
inline constexpr char kDigitada[] = "digitada";

inline bool Vazio(const QString& t) {
    return t.trimmed().isEmpty();
}

// A field of whole numbers, at most `digitos` of them.
QLineEdit* CampoNumerico(QWidget* pai, const QString& nome, int digitos, int largura);

// Placed by the layouts; Enter typed in a field never presses it.
QPushButton* Botao(QWidget* pai, const QString& nome, const QString& legenda, std::function<void()> acao);

// A field shown in error, with the reason as its accessible description
// until it is mended.
void Marcar(QWidget* w, bool erro, const QString& motivo = QString());

}  // namespace crono::condenacoes
