#pragma once

#include <QDate>
#include <QDateEdit>
#include <QString>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include "plataforma/Erros.h"

namespace crono::plat {

// ---- Date picker ---------------------------------------------------------

// A date edited in place, part by part, as on the classic desktop picker: a
// click selects the day, month or year under the mouse, digits replace the
// selected part, "/", "-" or "." ends it and moves to the next, Left and
// Right move between the parts, Up and Down step the selected one; or a day
// is picked from the drop-down calendar. There is no caret and no free text:
// nothing else gets in.
class SeletorDeData : public QDateEdit {
    Q_OBJECT

public:
    enum class Parte { Dia, Mes, Ano };
    // The year that a year typed with one or two digits stands for.
    using LeituraDoAno = std::int32_t (*)(std::int32_t);

    SeletorDeData(QWidget* pai, const QString& nome, LeituraDoAno anoAbreviado);
    // Sets the date without raising the change handler.
    void DefinirData(const QDate& data);
    // Shows the date with the separator of the process-wide conventions.
    void AplicarConvencoes();
    // The date as a calendar date of the standard library.
    std::chrono::year_month_day Data() const;
    Parte ParteSelecionada() const { return m_parte; }
    // Digits typed into the selected part and not yet applied.
    QString DigitosPendentes() const { return m_digitos; }
    // Why the last year typed was not taken ("" when it was); the tooltip
    // says it too.
    QString Aviso() const { return m_aviso; }
    // Runs once for each change of the date made by the user.
    Gancho AoMudar;
    // Runs after each date the user gave, typed, stepped or picked in the
    // calendar, also when it is the date already shown (after AoMudar when
    // the date changed).
    Gancho AoConfirmar;
    // Runs when Aviso appears or goes.
    Gancho AoAvisar;

protected:
    // Tab leaves the picker instead of walking its day, month and year.
    bool focusNextPrevChild(bool proximo) override { return QWidget::focusNextPrevChild(proximo); }
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    bool event(QEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void stepBy(int passos) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void Caractere(QChar c, bool logoAposParte);
    void Digito(QChar c);
    void Separador(bool logoAposParte);
    bool ConcluirParte();  // false: the part was refused
    void Confirmar();
    void DefinirAviso(const QString& aviso, bool avisar);
    void LigarCalendario();
    void Selecionar(Parte p);
    void Passo(int passos);
    void Aplicar(int dia, int mes, int ano);
    void Mostrar();
    QString TextoExibido() const;
    Parte ParteNaPosicao(int posicao) const;
    void CliqueNoTexto(const QPoint& posicaoNoTexto);

    LeituraDoAno m_anoAbreviado;
    Parte m_parte = Parte::Dia;
    QString m_digitos;
    // The part was reached by completing the one before: a separator typed
    // now is the one that follows the completed part.
    bool m_parteCompletada = false;
    QString m_aviso;
    QString m_dicaSemAviso;
    bool m_calendarioLigado = false;
    int m_diaDesejado = 1;
    int m_rodaAcumulada = 0;
    bool m_aplicando = false;
    bool m_vigiando = false;  // filtering the application's events
};

}  // namespace crono::plat
