#include "app/Programa.h"

#include <QApplication>

#include "plataforma/Janelas.h"
#include "ui/Glifos.h"

JanelasDoPrograma::JanelasDoPrograma() {
    Calculo.DefinirJanelas({
        [this] { return &Mensagem(); },
        [this] { return &Periodo(); },
        [this] { return &OutraFracao(); },
        [this] { return &Sobre(); },
        [this] { return &Impressao(); },
    });
}

namespace {

template <class T, class... Args>
T& Feito(std::unique_ptr<T>& janela, Args&&... args) {
    if (!janela) janela = std::make_unique<T>(std::forward<Args>(args)...);
    return *janela;
}

}  // namespace

TMensagem& JanelasDoPrograma::Mensagem() {
    return Feito(m_mensagem, &Calculo);
}
TPeriodo& JanelasDoPrograma::Periodo() {
    return Feito(m_periodo, Partida, &Calculo);
}
TOutraFracao& JanelasDoPrograma::OutraFracao() {
    return Feito(m_outraFracao, &Calculo);
}
TSobre& JanelasDoPrograma::Sobre() {
    return Feito(m_sobre, &Calculo);
}
TImpressao& JanelasDoPrograma::Impressao() {
    return Feito(m_impressao, &Calculo);
}

void JanelasDoPrograma::ConfigurarAplicacao() {
    QApplication::setApplicationName("cronoprazometrizador");
    QApplication::setDesktopFileName("br.app.cronoprazometrizador");
    QApplication::setWindowIcon(crono::glifos::IconeDoPrograma());
    // The windows' own face from the start, so that no other face is loaded
    // for widgets that never show it.
    QApplication::setFont(crono::plat::Fonte("MS Sans Serif", 11));
}
