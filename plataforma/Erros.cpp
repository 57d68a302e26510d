/*
 * Holds the process-wide reporter and title used to show errors raised in handlers, runs handlers
 * so that an exception ends only that handler, and converts text to integers strictly. Executar
 * and Gancho::Disparar both send caught exceptions to RelatarErro.
 */
#include "plataforma/Erros.h"

#include <QApplication>
#include <QMessageBox>
#include <limits>

namespace crono::plat {

// ---- Errors -------------------------------------------------------------

namespace {

Relator& RelatorAtual() {
    static Relator relator;
    return relator;
}

}  // namespace

void DefinirRelator(Relator relator) {
    RelatorAtual() = std::move(relator);
}

namespace {
QString& TituloAtual() {
    static QString titulo;
    return titulo;
}
}  // namespace

void DefinirTituloDaAplicacao(const QString& titulo) {
    TituloAtual() = titulo;
}

QString TituloDaAplicacao() {
    // An empty title falls back to Qt's application name.
    return TituloAtual().isEmpty() ? QApplication::applicationName() : TituloAtual();
}

void RelatarErro(const QString& texto) {
    if (RelatorAtual()) {
        RelatorAtual()(texto);
        return;
    }
    // With no relator set, the error is shown in a critical message box over the active window.
    QMessageBox::critical(QApplication::activeWindow(), TituloDaAplicacao(), texto);
}

void Executar(const std::function<void()>& manipulador) {
    try {
        manipulador();
    } catch (const std::exception& e) {
        RelatarErro(QString::fromUtf8(e.what()));
    }
}

ErroDeConversao::ErroDeConversao(const QString& texto)
    : std::runtime_error(QStringLiteral("'%1' is not a valid integer value").arg(texto).toStdString()) {}

// Accumulates in 64 bits. During the loop it allows one past the 32-bit maximum, so "-2147483648"
// parses; once negated, "+2147483648" is still rejected below. A lone sign or an empty text
// throws.
std::int32_t ParaInteiro(const QString& texto) {
    qsizetype i = 0;
    bool negativo = false;
    if (i < texto.size() && (texto[i] == u'+' || texto[i] == u'-')) negativo = texto[i++] == u'-';
    if (i == texto.size()) throw ErroDeConversao(texto);
    std::int64_t valor = 0;
    for (; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        if (c < u'0' || c > u'9') throw ErroDeConversao(texto);
        valor = valor * 10 + (c - u'0');
        if (valor > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) throw ErroDeConversao(texto);
    }
    if (negativo) valor = -valor;
    if (valor > std::numeric_limits<std::int32_t>::max()) throw ErroDeConversao(texto);
    return static_cast<std::int32_t>(valor);
}

void Gancho::Disparar() const {
    // Ligado requires both the flag and a non-empty function.
    if (Ligado()) Executar(m_funcao);
}

}  // namespace crono::plat
