// The window's case as a file (novo, abrir..., salvar, salvar como...), the
// question over unsaved changes, the caption that names the file, and the
// plan's pages written straight to a PDF ("salvar PDF...").

#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <algorithm>

#include "caso/ArquivoDeCaso.h"
#include "core/entrada.h"
#include "plataforma/Erros.h"
#include "plataforma/SeletorDeData.h"
#include "plataforma/Sistema.h"
#include "print/ArquivoPdf.h"
#include "print/U_Impressao.h"
#include "ui/U_Condenacoes.h"
#include "ui/U_Condenacoes_Comum.h"

using namespace crono;
using namespace crono::condenacoes;

namespace {

const QString kTitulo = QStringLiteral("Várias condenações");

// The folder last used, while the program runs: nothing is kept between
// runs.
QString g_pasta;

// Taken from the file chosen, so that a whole path typed in the name counts
// as much as a folder walked to.
void Lembrar(const QString& arquivo) {
    g_pasta = QFileInfo(arquivo).absolutePath();
}

QDate QData(std::chrono::year_month_day d) {
    return QDate(static_cast<int>(d.year()), static_cast<int>(unsigned(d.month())),
                 static_cast<int>(unsigned(d.day())));
}

// What a file holds, as a hash: the case's file is written over only while
// it holds what this window last read from it or wrote into it. Empty when
// there is no file to read.
QByteArray Impressao(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&f)) return {};
    return hash.result();
}

// Qt's own file dialog, in the program's language whatever translations
// are installed.
void Traduzir(QFileDialog& d, const QString& aceitar) {
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setLabelText(QFileDialog::LookIn, "Pasta:");
    d.setLabelText(QFileDialog::FileName, "Nome do arquivo:");
    d.setLabelText(QFileDialog::FileType, "Tipo:");
    d.setLabelText(QFileDialog::Accept, aceitar);
    d.setLabelText(QFileDialog::Reject, "cancelar");
}

}  // namespace

// A file name made of the parts that were typed, joined by " - ", with the
// characters a file name cannot hold (on Windows or Linux) replaced.
QString TCondenacoes::NomeDeArquivo(const QStringList& partes, const QString& extensao) {
    QStringList ditas;
    for (const QString& p : partes) {
        QString t;
        for (QChar c : p.trimmed()) t += (c.unicode() < 32 || QStringLiteral("\\/:*?\"<>|").contains(c)) ? u'_' : c;
        while (t.endsWith(u'.') || t.endsWith(u' ')) t.chop(1);
        if (!t.isEmpty()) ditas << t;
    }
    return ditas.join(" - ") + extensao;
}

// The folder a file dialog opens in: the open case's, else the one last
// used, else home.
QString TCondenacoes::PastaInicial() const {
    if (!m_arquivo.isEmpty()) return QFileInfo(m_arquivo).absolutePath();
    return g_pasta.isEmpty() ? QDir::homePath() : g_pasta;
}

// Said on the warning line until the next change.
void TCondenacoes::Dizer(const QString& feito) {
    m_feito = feito;
    MostrarResultado();
}

// ---------------------------------------------------------------------------
// The case in the window

namespace {

// The values of a list read whole: a row read in part (a conviction with a
// fraction that does not read, an exam without its level) goes to the file
// as typed instead. lidas: the row of each value.
template <class T>
std::vector<T> SoInteiras(const std::vector<T>& valores, const std::vector<std::size_t>& lidas, TListaDoCaso lista,
                          const std::vector<TLinhaDigitada>& digitadas) {
    std::vector<T> inteiras;
    for (std::size_t j = 0; j < valores.size(); ++j) {
        const bool digitada = j < lidas.size() && std::any_of(digitadas.begin(), digitadas.end(), [&](const auto& d) {
                                  return d.Lista == lista && d.Posicao == lidas[j];
                              });
        if (!digitada) inteiras.push_back(valores[j]);
    }
    return inteiras;
}

// The text of a field of a row kept as typed; empty when not typed.
QString Campo(const TLinhaDigitada* d, const char* chave) {
    const std::string* t = d ? d->Campo(chave) : nullptr;
    return t ? Q(*t) : QString();
}

// A date of a row kept as typed written into its picker; false, the picker
// left where it starts, when it was not typed (the reader lets through only
// dates that read).
bool EscreverData(plat::SeletorDeData* s, const TLinhaDigitada* d, const char* chave) {
    const Lido<std::chrono::year_month_day> data = LerData(Campo(d, chave).toStdString());
    if (data) s->DefinirData(QData(data.valor));
    return static_cast<bool>(data);
}

// The index of a word of a list in its combo (in the order of its enum), or
// `padrao` when not typed.
template <class T, class Leitor>
int Indice(const TLinhaDigitada* d, const char* chave, Leitor ler, int padrao) {
    const QString texto = Campo(d, chave);
    if (texto.isEmpty()) return padrao;
    const Lido<T> lido = ler(texto.toStdString());
    return lido ? static_cast<int>(lido.valor) : padrao;
}

}  // namespace

TCaso TCondenacoes::CasoAtual() const {
    TCaso caso;
    caso.Nome = ED_Nome->text().toStdString();
    caso.Processo = ED_Processo->text().toStdString();
    caso.Plano = m_plano;
    caso.Digitadas = m_digitadas;
    caso.Plano.Condenacoes = SoInteiras(m_plano.Condenacoes, m_lidas, TListaDoCaso::Condenacoes, m_digitadas);
    caso.Plano.Remicoes = SoInteiras(m_plano.Remicoes, m_remicoesLidas, TListaDoCaso::Remicoes, m_digitadas);
    caso.Plano.Faltas = SoInteiras(m_plano.Faltas, m_faltasLidas, TListaDoCaso::Faltas, m_digitadas);
    return caso;
}

void TCondenacoes::CarregarCaso(const TCaso& caso) {
    EmLote([&] { CarregarLinhas(caso); });
    // Opened on its first page, whatever the rows' own pages showed.
    TAB_Execucao->setCurrentIndex(0);
}

// Every row of the case, the rows of the case before taken away from the
// last, so that no text moves up.
void TCondenacoes::CarregarLinhas(const TCaso& caso) {
    ED_Nome->setText(Q(caso.Nome));
    ED_Processo->setText(Q(caso.Processo));
    while (!m_linhas.empty()) {
        m_atual = NumeroDeCondenacoes() - 1;
        ExcluirCondenacao();
    }
    const TPlano& p = caso.Plano;
    PercorrerLinhas(caso, TListaDoCaso::Condenacoes, p.Condenacoes.size(), [&](const TLinhaDigitada* d, std::size_t i) {
        IncluirCondenacao();
        const LinhaDaCondenacao& l = m_linhas.back();
        if (d) {
            l.Pena->setText(Campo(d, "pena"));
            l.Progressao->setEditText(Campo(d, "progressao"));
            l.Livramento->setEditText(Campo(d, "livramento"));
            l.Descricao->setText(Campo(d, "descricao"));
            return;
        }
        const TCondenacao& c = p.Condenacoes[i];
        l.Pena->setText(Q(TextoDoTempo(c.Pena)));
        l.Progressao->setEditText(c.Progressao ? Q(TextoFracaoEscolhida(*c.Progressao)) : QString());
        l.Livramento->setEditText(
            c.Livramento.Tipo == TTipoDeLivramento::NaoEscolhido ? QString() : Q(TextoDoLivramento(c.Livramento)));
        l.Descricao->setText(Q(c.Descricao));
    });
    if (m_linhas.empty()) IncluirCondenacao();
    DTP_Inicio->DefinirData(QData(p.DataInicio));
    ED_Detracao->setText(p.Detracao ? QString::number(p.Detracao) : QString());
    const std::int32_t partes[3] = {p.Interrupcao.Anos, p.Interrupcao.Meses, p.Interrupcao.Dias};
    for (std::size_t i = 0; i < 3; ++i) ED_Interrupcao[i]->setText(partes[i] ? QString::number(partes[i]) : QString());
    ED_Remidos->setText(p.Remidos ? QString::number(p.Remidos) : QString());
    for (int k = 0; k < 2; ++k) {
        const Lista qual = static_cast<Lista>(k);
        const auto& valores = k == 0 ? p.PeriodosDeDetracao : p.PeriodosDeInterrupcao;
        while (!Periodos(qual).empty()) ExcluirPeriodo(qual, static_cast<int>(Periodos(qual).size()) - 1);
        PercorrerLinhas(caso, k == 0 ? TListaDoCaso::Detracao : TListaDoCaso::Interrupcao, valores.size(),
                        [&](const TLinhaDigitada* d, std::size_t i) {
                            IncluirPeriodo(qual);
                            const LinhaDoPeriodo& l = Periodos(qual).back();
                            if (d) {
                                if (EscreverData(l.Inicio, d, "inicio")) MarcarDigitada(l.Inicio);
                                if (EscreverData(l.Fim, d, "fim")) MarcarDigitada(l.Fim);
                                return;
                            }
                            l.Inicio->DefinirData(QData(valores[i].Inicio));
                            l.Fim->DefinirData(QData(valores[i].Fim));
                            MarcarDigitada(l.Inicio);
                            MarcarDigitada(l.Fim);
                        });
    }
    (p.Ordem == TOrdemDeDesconto::Proporcional ? RB_Proporcional : RB_FracaoMaisAlta)->setChecked(true);
    ED_DataBase->setText(p.DataBase ? Q(TextoDaData({TSituacao::Calculado, *p.DataBase})) : QString());
    ED_Cumprida->setText(p.CumpridaNaDataBase ? Q(TextoDoTempo(*p.CumpridaNaDataBase)) : QString());
    // The execution's fields kept as typed, as they were typed.
    for (const TLinhaDigitada& d : caso.Digitadas) {
        if (d.Lista != TListaDoCaso::Execucao) continue;
        for (const auto& [chave, texto] : d.Campos) {
            const QString t = Q(texto);
            if (chave == "detracao") ED_Detracao->setText(t);
            if (chave == "remidos") ED_Remidos->setText(t);
            if (chave == "data_base") ED_DataBase->setText(t);
            if (chave == "cumprida_na_data_base") ED_Cumprida->setText(t);
            if (chave == "interrupcao") {
                // "1a13m0d", as the three fields were joined; a part written
                // as nothing stays nothing.
                const QRegularExpressionMatch m =
                    QRegularExpression(QStringLiteral("^\\s*(\\d*)\\s*a\\s*(\\d*)\\s*m\\s*(\\d*)\\s*d\\s*$")).match(t);
                for (std::size_t i = 0; i < 3; ++i) {
                    const QString parte = m.hasMatch() ? m.captured(static_cast<int>(i) + 1) : QString();
                    ED_Interrupcao[i]->setText(parte == QLatin1String("0") ? QString() : parte);
                }
            }
        }
    }
    CB_Regime->setCurrentIndex(static_cast<int>(p.RegimeInicial));
    CB_Limite->setCurrentIndex(static_cast<int>(p.Limite));
    while (!m_remicoes.empty()) ExcluirRemicao(static_cast<int>(m_remicoes.size()) - 1);
    PercorrerLinhas(caso, TListaDoCaso::Remicoes, p.Remicoes.size(), [&](const TLinhaDigitada* d, std::size_t i) {
        IncluirRemicao();
        const LinhaDaRemicao& l = m_remicoes.back();
        if (d) {
            l.Tipo->setCurrentIndex(Indice<TTipoDeRemicao>(d, "tipo", LerTipoDeRemicao, 0));
            l.Quantidade->setText(Campo(d, "quantidade"));
            if (EscreverData(l.Data, d, "data")) MarcarDigitada(l.Data);
            l.Nivel->setCurrentIndex(Indice<TNivel>(d, "nivel", LerNivel, 0));
            return;
        }
        const TRemicao& x = p.Remicoes[i];
        l.Tipo->setCurrentIndex(static_cast<int>(x.Tipo));
        l.Quantidade->setText(x.Tipo == TTipoDeRemicao::Exame ? QString() : QString::number(x.Quantidade));
        l.Data->DefinirData(QData(x.Data));
        MarcarDigitada(l.Data);
        l.Nivel->setCurrentIndex(static_cast<int>(x.Nivel));
    });
    while (!m_faltas.empty()) ExcluirFalta(static_cast<int>(m_faltas.size()) - 1);
    PercorrerLinhas(caso, TListaDoCaso::Faltas, p.Faltas.size(), [&](const TLinhaDigitada* d, std::size_t i) {
        IncluirFalta();
        const LinhaDaFalta& l = m_faltas.back();
        if (d) {
            if (EscreverData(l.Data, d, "data")) MarcarDigitada(l.Data);
            l.Revogados->setText(Campo(d, "revogados"));
            // sem regressão, ao semiaberto, ao fechado.
            const int regressao = Indice<TRegime>(d, "regressao", LerRegime, -1);
            l.Regressao->setCurrentIndex(regressao < 0                                        ? 0
                                         : regressao == static_cast<int>(TRegime::Semiaberto) ? 1
                                                                                              : 2);
            return;
        }
        const TFalta& f = p.Faltas[i];
        l.Data->DefinirData(QData(f.Data));
        MarcarDigitada(l.Data);
        l.Revogados->setText(f.Revogados ? QString::number(f.Revogados) : QString());
        l.Regressao->setCurrentIndex(!f.Regressao ? 0 : *f.Regressao == TRegime::Semiaberto ? 1 : 2);
    });
    // The calculator's data no longer come in over a case opened.
    m_aberta = true;
    m_atual = 0;
}

// Everything the person can change, as one text: the case has unsaved
// changes while it differs from what was last opened or saved.
QString TCondenacoes::Retrato() const {
    QStringList r{ED_Nome->text(), ED_Processo->text()};
    for (const LinhaDaCondenacao& l : m_linhas)
        r << l.Pena->text() << l.Progressao->currentText() << l.Livramento->currentText() << l.Descricao->text();
    r << DTP_Inicio->date().toString(Qt::ISODate) << ED_Detracao->text();
    for (const QLineEdit* e : ED_Interrupcao) r << e->text();
    for (const auto& lista : m_periodos)
        for (const LinhaDoPeriodo& p : lista)
            r << p.Inicio->date().toString(Qt::ISODate) << p.Fim->date().toString(Qt::ISODate)
              << QString::number(DataDigitada(p.Inicio)) << QString::number(DataDigitada(p.Fim));
    r << ED_Remidos->text() << QString::number(RB_Proporcional->isChecked()) << ED_DataBase->text()
      << ED_Cumprida->text() << QString::number(CB_Regime->currentIndex())
      << QString::number(CB_Limite->currentIndex());
    for (const LinhaDaRemicao& l : m_remicoes)
        r << "remição" << QString::number(l.Tipo->currentIndex()) << l.Quantidade->text()
          << l.Data->date().toString(Qt::ISODate) << QString::number(DataDigitada(l.Data))
          << QString::number(l.Nivel->currentIndex());
    for (const LinhaDaFalta& l : m_faltas)
        r << "falta" << l.Data->date().toString(Qt::ISODate) << QString::number(DataDigitada(l.Data))
          << l.Revogados->text() << QString::number(l.Regressao->currentIndex());
    return r.join(u'\x1f');
}

void TCondenacoes::MarcarComoSalvo() {
    m_retratoSalvo = Retrato();
    AtualizarTitulo();
}

bool TCondenacoes::Modificado() const {
    return Retrato() != m_retratoSalvo;
}

void TCondenacoes::AtualizarTitulo() {
    QString t = kTitulo;
    if (!m_arquivo.isEmpty()) t += " — " + QFileInfo(m_arquivo).fileName();
    if (Modificado()) t += " *";
    setWindowTitle(t);
}

// ---------------------------------------------------------------------------
// novo, abrir..., salvar, salvar como...

bool TCondenacoes::PodeDescartar() {
    if (!Modificado()) return true;
    QMessageBox pergunta(QMessageBox::Question, kTitulo,
                         m_arquivo.isEmpty()
                             ? QStringLiteral("O caso tem alterações que não foram salvas. Salvar antes?")
                             : QStringLiteral("O caso “%1” tem alterações que não foram salvas. Salvar antes?")
                                   .arg(QFileInfo(m_arquivo).fileName()),
                         QMessageBox::NoButton, this);
    QPushButton* salvar = pergunta.addButton("salvar", QMessageBox::AcceptRole);
    QPushButton* descartar = pergunta.addButton("descartar", QMessageBox::DestructiveRole);
    QPushButton* cancelar = pergunta.addButton("cancelar", QMessageBox::RejectRole);
    salvar->setObjectName("BT_PerguntaSalvar");
    descartar->setObjectName("BT_PerguntaDescartar");
    cancelar->setObjectName("BT_PerguntaCancelar");
    pergunta.setDefaultButton(salvar);
    pergunta.setEscapeButton(cancelar);
    pergunta.exec();
    if (pergunta.clickedButton() == salvar) return Salvar();
    return pergunta.clickedButton() == descartar;
}

void TCondenacoes::Novo() {
    if (!PodeDescartar()) return;
    TCaso vazio;
    vazio.Plano.DataInicio = std::chrono::year_month_day{std::chrono::year{m_hoje.year()},
                                                         std::chrono::month{static_cast<unsigned>(m_hoje.month())},
                                                         std::chrono::day{static_cast<unsigned>(m_hoje.day())}};
    CarregarCaso(vazio);
    m_arquivo.clear();
    m_impressao.clear();
    MarcarComoSalvo();
    if (isVisible()) m_linhas.front().Pena->setFocus(Qt::OtherFocusReason);
}

void TCondenacoes::Abrir() {
    if (!PodeDescartar()) return;
    QFileDialog d(this, "Abrir caso", PastaInicial());
    d.setObjectName("DLG_AbrirCaso");
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setFileMode(QFileDialog::ExistingFile);
    d.setNameFilters({"Casos (*.crono)", "Todos os arquivos (*)"});
    Traduzir(d, "abrir");
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return;
    Lembrar(d.selectedFiles().front());
    AbrirCaso(d.selectedFiles().front());
}

bool TCondenacoes::AbrirCaso(const QString& caminho) {
    const TCasoLido lido = LerCaso(caminho);
    if (!lido.Caso) {
        // The window's case stays as it was.
        plat::RelatarErro(lido.Erro);
        return false;
    }
    CarregarCaso(*lido.Caso);
    m_arquivo = QFileInfo(caminho).absoluteFilePath();
    LembrarArquivo();
    MarcarComoSalvo();
    FocarSemMudarNada();
    return true;
}

void TCondenacoes::LembrarArquivo() {
    m_impressao = Impressao(m_arquivo);
}

bool TCondenacoes::Salvar() {
    if (m_arquivo.isEmpty()) return SalvarComo();
    return Gravar(m_arquivo);
}

// A case is a document: whatever is typed is saved, a row that does not
// read as it was typed; the window shows again what it lacks.
bool TCondenacoes::SalvarComo() {
    QFileDialog d(this, "Salvar caso", PastaInicial());
    d.setObjectName("DLG_SalvarCaso");
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setNameFilter("Casos (*.crono)");
    d.setDefaultSuffix("crono");
    Traduzir(d, "salvar");
    d.selectFile(m_arquivo.isEmpty() ? NomeDeArquivo({ED_Nome->text(), ED_Processo->text()}, EXTENSAO_DO_CASO)
                                           .replace(QRegularExpression("^\\.crono$"), "caso.crono")
                                     : QFileInfo(m_arquivo).fileName());
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return false;
    Lembrar(d.selectedFiles().front());
    return Gravar(d.selectedFiles().front());
}

bool TCondenacoes::Gravar(const QString& caminho) {
    // A name the system refuses is named as the fault, not the folder.
    const QString nome = QFileInfo(caminho).fileName();
    if (const std::string motivo = plat::NomeRecusado(nome.toStdString()); !motivo.empty()) {
        plat::RelatarErro(QStringLiteral("O caso não pôde ser salvo em \"%1\": %2.").arg(nome, Q(motivo)));
        return false;
    }
    bool salvoComo = false;
    if (!PodeSubstituir(caminho, salvoComo)) return salvoComo;
    // Read now, so that the file holds exactly what the window shows.
    Recalcular();
    const QString erro = SalvarCaso(caminho, CasoAtual());
    if (!erro.isEmpty()) {
        plat::RelatarErro(erro);
        return false;
    }
    m_arquivo = QFileInfo(caminho).absoluteFilePath();
    LembrarArquivo();
    MarcarComoSalvo();
    Dizer("caso salvo em " + QDir::toNativeSeparators(m_arquivo));
    return true;
}

// Two people may open one case from a shared folder: the one who saves
// second would silently undo the other's work. The file is written over
// only if it still holds what this window read or wrote, or the person
// chooses to.
bool TCondenacoes::PodeSubstituir(const QString& caminho, bool& salvoComo) {
    salvoComo = false;
    if (m_arquivo.isEmpty() || m_impressao.isEmpty() || QFileInfo(caminho).absoluteFilePath() != m_arquivo) return true;
    const QByteArray agora = Impressao(caminho);
    // Gone: nothing of anyone's is written over.
    if (agora.isEmpty() || agora == m_impressao) return true;
    QMessageBox pergunta(QMessageBox::Warning, kTitulo,
                         QStringLiteral("O arquivo foi alterado por outro programa desde que foi aberto"),
                         QMessageBox::NoButton, this);
    pergunta.setObjectName("DLG_ArquivoAlterado");
    pergunta.setInformativeText(
        QStringLiteral("“%1” não é mais o que foi aberto ou salvo aqui. Substituí-lo desfaz o que foi gravado nele "
                       "depois.")
            .arg(QFileInfo(caminho).fileName()));
    QPushButton* substituir = pergunta.addButton("substituir", QMessageBox::DestructiveRole);
    QPushButton* comoOutro = pergunta.addButton("salvar como...", QMessageBox::AcceptRole);
    QPushButton* cancelar = pergunta.addButton("cancelar", QMessageBox::RejectRole);
    substituir->setObjectName("BT_AlteradoSubstituir");
    comoOutro->setObjectName("BT_AlteradoSalvarComo");
    cancelar->setObjectName("BT_AlteradoCancelar");
    // Nothing is lost by the key pressed without reading.
    pergunta.setDefaultButton(comoOutro);
    pergunta.setEscapeButton(cancelar);
    pergunta.exec();
    if (pergunta.clickedButton() == substituir) return true;
    if (pergunta.clickedButton() == comoOutro) {
        // Chosen elsewhere: the file that changed is no longer the case's
        // unless the person picks it again, when the question comes back.
        salvoComo = SalvarComo();
    }
    return false;
}

// ---------------------------------------------------------------------------
// salvar PDF...

DadosDoPlano TCondenacoes::DadosParaImprimir() const {
    DadosDoPlano dados;
    dados.Plano = m_plano;
    dados.Resultado = m_resultado;
    dados.Nome = ED_Nome->text();
    dados.Processo = ED_Processo->text();
    return dados;
}

void TCondenacoes::SalvarPdf() {
    if (!ProntoParaEntregar()) return;
    QFileDialog d(this, "Salvar PDF", PastaInicial());
    d.setObjectName("DLG_SalvarPdf");
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setNameFilter("PDF (*.pdf)");
    d.setDefaultSuffix("pdf");
    Traduzir(d, "salvar");
    d.selectFile(NomeDeArquivo({"Cálculo", ED_Nome->text(), ED_Processo->text()}, ".pdf"));
    // The sheet, beside the name: A4 unless the person chooses another.
    auto* folha = new QComboBox(&d);
    folha->setObjectName("CB_FolhaDoPdf");
    for (const TImpressao::Folha& f : TImpressao::kFolhas) folha->addItem(QString::fromUtf8(f.texto));
    folha->setCurrentIndex(0);
    auto* rotulo = new QLabel("Folha:", &d);
    rotulo->setBuddy(folha);
    if (auto* grade = qobject_cast<QGridLayout*>(d.layout())) {
        const int linha = grade->rowCount();
        grade->addWidget(rotulo, linha, 0);
        grade->addWidget(folha, linha, 1);
    }
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return;
    const QString arquivo = d.selectedFiles().front();
    Lembrar(arquivo);
    std::string erro;
    if (!GravarPdfDoPlano(arquivo.toUtf8().toStdString(), folha->currentIndex(), DadosParaImprimir(), erro))
        plat::RelatarErro(QString::fromStdString(erro));
    else
        Dizer("PDF salvo em " + QDir::toNativeSeparators(QFileInfo(arquivo).absoluteFilePath()));
}
