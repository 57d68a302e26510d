#include "app/Programa.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>
#include <functional>

#include "caso/ArquivoDeCaso.h"
#include "plataforma/Faces.h"
#include "plataforma/Janelas.h"
#include "ui/Glifos.h"

namespace {

// Before the calculator closes (and the program with it), the window of
// several convictions asks over a case with unsaved changes: salvar,
// descartar or cancelar; cancelled, the program stays open.
class PerguntaAoFechar : public QObject {
public:
    PerguntaAoFechar(QObject* pai, std::function<bool()> podeFechar)
        : QObject(pai), m_podeFechar(std::move(podeFechar)) {}

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override {
        if (e->type() == QEvent::Close && !m_podeFechar()) {
            e->ignore();
            return true;
        }
        return QObject::eventFilter(alvo, e);
    }

private:
    std::function<bool()> m_podeFechar;
};

// Qt's Portuguese asks over an existing file "Deseja substituí-la?", which
// does not agree with "arquivo"; installed after Qt's own texts, this one is
// asked first and answers only for that question.
class CorrecaoDaTraducao : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* contexto, const char* texto, const char* desambiguacao, int n) const override {
        Q_UNUSED(desambiguacao);
        Q_UNUSED(n);
        if (qstrcmp(contexto, "QFileDialog") == 0 &&
            qstrcmp(texto, "%1 already exists.\nDo you want to replace it?") == 0)
            return QStringLiteral("%1 já existe.\nDeseja substituí-lo?");
        return {};
    }
};

}  // namespace

JanelasDoPrograma::JanelasDoPrograma() {
    Calculo.installEventFilter(new PerguntaAoFechar(
        &Calculo, [this] { return !m_condenacoes || !m_condenacoes->Modificado() || m_condenacoes->PodeDescartar(); }));
    Calculo.DefinirJanelas({
        [this] { return &Mensagem(); },
        [this] { return &Periodo(); },
        [this] { return &OutraFracao(); },
        [this] { return &Sobre(); },
        [this] { return &Impressao(); },
        [this] { return &Condenacoes(); },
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

TCondenacoes& JanelasDoPrograma::Condenacoes() {
    if (!m_condenacoes) {
        Feito(m_condenacoes, Partida, &Calculo);
        m_condenacoes->Imprimir = [this](const DadosDoPlano& dados) {
            TImpressao& impressao = Impressao();
            // Over the window it was asked from, which stays open beneath.
            const QRect sobre = crono::plat::Exterior(m_condenacoes.get());
            const QRect propria = crono::plat::Exterior(&impressao);
            impressao.move(sobre.center() - QPoint(propria.width() / 2, propria.height() / 2));
            impressao.DefinirPlano(dados);
            impressao.exec();
        };
    }
    return *m_condenacoes;
}

QString JanelasDoPrograma::ArquivoDeCaso(const QStringList& argumentos) {
    if (argumentos.size() != 2) return {};
    const QString& arquivo = argumentos[1];
    if (arquivo.startsWith('-') || !arquivo.endsWith(QLatin1String(crono::EXTENSAO_DO_CASO), Qt::CaseInsensitive))
        return {};
    return QFileInfo(arquivo).absoluteFilePath();
}

void JanelasDoPrograma::AbrirCasoAoIniciar(const QString& caminho) {
    QTimer::singleShot(0, &Calculo, [this, caminho] {
        TCondenacoes& janela = Condenacoes();
        // The case goes in once the window is open: the calculator's
        // execution data, which the window takes at its first opening, must
        // not overwrite the file's.
        QTimer::singleShot(0, &janela, [&janela, caminho] { janela.AbrirCaso(caminho); });
        Calculo.BT_Condenacoes->click();
    });
}

void JanelasDoPrograma::ConfigurarAplicacao() {
    // Qt's own texts (the printer set-up, standard buttons, edit menus) in
    // the program's language, whatever the system's; loaded once, before any
    // window is made.
    static QTranslator* traducao = nullptr;
    if (!traducao) {
        auto* t = new QTranslator(qApp);
        // Carried inside the program where Qt is linked in (Windows), from
        // Qt's own folder otherwise.
        if ((t->load("qtbase_pt_BR", QStringLiteral(":/traducoes")) ||
             t->load("qtbase_pt_BR", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) &&
            QCoreApplication::installTranslator(t)) {
            traducao = t;
            QCoreApplication::installTranslator(new CorrecaoDaTraducao(qApp));
        } else {
            delete t;
        }
    }
    crono::plat::CarregarFacesEmbutidas();
    QApplication::setApplicationName("cronoprazometrizador");
    QApplication::setDesktopFileName("br.app.cronoprazometrizador");
    QApplication::setWindowIcon(crono::glifos::IconeDoPrograma());
    // The windows' own face from the start, so that no other face is loaded
    // for widgets that never show it.
    crono::plat::UsarFaceEmTudo(crono::plat::Fonte("MS Sans Serif", 11));
}
