#pragma once

// The one general report of errors raised inside the windows' handlers,
// and the handlers that can be detached from the controls that run them.

#include <QString>
#include <cstdint>
#include <functional>
#include <stdexcept>

namespace crono::plat {

// ---- Errors -------------------------------------------------------------

// Shows the text of an error raised inside a handler. The default shows one
// modal message box; tests put a recorder in its place.
using Relator = std::function<void(const QString&)>;
void DefinirRelator(Relator relator);  // an empty relator restores the message box

// The program's title: the caption of the error report. It is kept apart
// from Qt's application display name, which Qt on X11 would append to the
// caption of every window; outside the windows the desktop entry names the
// program.
void DefinirTituloDaAplicacao(const QString& titulo);
QString TituloDaAplicacao();
void RelatarErro(const QString& texto);

// Runs a handler: an exception ends it (only it) and goes to the report.
void Executar(const std::function<void()>& manipulador);

// The conversion of a text that is not a whole number.
class ErroDeConversao : public std::runtime_error {
public:
    explicit ErroDeConversao(const QString& texto);
};

// A plain decimal integer: an optional sign and ASCII digits, nothing else,
// within 32 bits; anything else throws ErroDeConversao.
std::int32_t ParaInteiro(const QString& texto);

// ---- Handlers that can be detached ---------------------------------------

class Gancho {
public:
    void Ligar(std::function<void()> f) {
        m_funcao = std::move(f);
        m_ligado = true;
    }
    void Desligar() { m_ligado = false; }
    void Religar() { m_ligado = true; }
    bool Ligado() const { return m_ligado && m_funcao; }
    // Runs the handler, if attached, to its end; its errors are reported here.
    void Disparar() const;

private:
    std::function<void()> m_funcao;
    bool m_ligado = false;
};

}  // namespace crono::plat
