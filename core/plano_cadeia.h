#pragma once

// The execution over time, inside the plan's computation: the plan's events
// in date order, the time served on a day, the end and the parole moved by
// the credits and revocations, and the chain of progressions with its
// faults. Used by plano.cpp only.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "core/plano.h"
#include "core/plano_execucao.h"

namespace crono::execucao {

TTermoDoPlano Termo(const TTempo& t);
// The fraction of a term, truncated as the calculator truncates it.
TTempo Fracao(const TTempo& t, const TFracaoEscolhida& f);
// A term less some days, never below zero.
TTempo Menos(const TTempo& a, std::int64_t dias);
std::int64_t Soma(const std::vector<TCreditoDatado>& creditos);

class TExecucao {
public:
    // Reads the plan's events; Erro says why they cannot be counted.
    TExecucao(const TPlano& plano, TResultadoDoPlano& r, const TTempo& total, const TTempo& interrupcao);

    std::string Erro;
    std::int64_t CreditosNoInicio = 0;  // detração and remission counted at the start

    // The end of a term counted from the start with the interruption, moved
    // back day by day by the credits of each day (as the main window moves
    // its end back by the remitted days).
    TDataDoPlano Termino(const TTempo& pena) const;

    // Parole on the whole sentence, never counted again after a fault
    // (Súmula 441 do STJ), the revoked days no longer served, and not before
    // a year after the latest fault before it (Código Penal, art. 83, III, b).
    // creditos gets the dated credits and revocations it counted.
    TDataDoPlano Livramento(const TTempo& requisito, bool& adiado, std::vector<TCreditoDatado>& creditos) const;

    // The chain of progressions from the initial regime, each fault
    // restarting the count it falls in; "" or why it cannot be counted.
    std::string Cadeia();

    // Each conviction's remaining sentence for the second progression.
    const std::vector<std::int64_t>& RestosDaSegunda() const { return m_restosDaSegunda; }

private:
    struct TCumprida {
        std::int64_t Dias = 0;
        TTempo Calendario{}, Interrupcao{};
    };
    // A count of the chain: its first day, why it starts there, and whether
    // it is the first, on the whole sentence.
    struct TConta {
        Dia Base;
        TMotivoDaBase Motivo;
        std::chrono::year_month_day Falta{};
        bool Inteira;
    };
    TCumprida CumpridaAntes(Dia b) const;
    static std::vector<TCreditoDatado> Contados(const std::vector<TLancamento>& eventos, Dia desde, bool comOsDeAntes,
                                                const TAlvo& a);
    TTempo RequisitoDoResto(std::int64_t s, std::vector<std::int64_t>& restos) const;
    TProgressaoDaCadeia Contar(const TConta& conta, std::vector<std::int64_t>& restos) const;
    TProgressaoDaCadeia Depois(TProgressaoDaCadeia p, Dia base, std::int64_t s,
                               std::vector<std::int64_t>& restos) const;

    const TPlano& m_plano;
    TResultadoDoPlano& m_r;
    TTempo m_total, m_interrupcao;
    Dia m_inicio;
    std::vector<TLancamento> m_creditos;  // remission, by date
    std::vector<TLancamento> m_eventos;   // remission and revocations, by date
    std::vector<std::size_t> m_faltas;    // the faults' indices, by date
    std::vector<std::int64_t> m_dias;     // each sentence in days
    std::vector<std::int64_t> m_restosDaSegunda;
};

}  // namespace crono::execucao
