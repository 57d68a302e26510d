#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>

#include "print/U_Impressao.h"
#include "ui/U_Condenacoes.h"
#include "ui/U_Mensagem.h"
#include "ui/U_OutraFracao.h"
#include "ui/U_Periodo.h"
#include "ui/U_Principal.h"
#include "ui/U_Sobre.h"

// The program's seven windows. The calculator is made at once; each dialog is
// made the first time it is needed and lives as long as the calculator, shown
// over it. Nothing a dialog shows depends on when it is made: the period
// dialog's dates start at the day the program started.
class JanelasDoPrograma {
public:
    JanelasDoPrograma();

    TCalculo Calculo;
    // The day the program started.
    QDate Partida = QDate::currentDate();

    TMensagem& Mensagem();
    TPeriodo& Periodo();
    TOutraFracao& OutraFracao();
    TSobre& Sobre();
    TImpressao& Impressao();
    TCondenacoes& Condenacoes();
    // Whether a dialog has been made yet.
    bool Feitos() const { return m_mensagem || m_periodo || m_outraFracao || m_sobre || m_impressao || m_condenacoes; }

    // What the application sets for all its windows before they are made.
    static void ConfigurarAplicacao();

    // The case file the program's arguments name alone, as a double click on
    // it gives it (absolute), or empty when they name none.
    static QString ArquivoDeCaso(const QStringList& argumentos);
    // Once the program's loop runs, opens the window of several convictions
    // over the calculator as its button does, and the case in that file in
    // it; a file that cannot be read leaves the window as it opens, with the
    // message saying why.
    void AbrirCasoAoIniciar(const QString& caminho);

private:
    // Declared after the calculator, so that they go before it.
    std::unique_ptr<TMensagem> m_mensagem;
    std::unique_ptr<TPeriodo> m_periodo;
    std::unique_ptr<TOutraFracao> m_outraFracao;
    std::unique_ptr<TSobre> m_sobre;
    std::unique_ptr<TImpressao> m_impressao;
    std::unique_ptr<TCondenacoes> m_condenacoes;
};
