#pragma once

// The plan's dated events as one closed set of kinds. A kind is a value type
// of core/plano.h (TRemicao, TFalta) and one alternative of TEvento; its one
// description (TTipoDoEvento<T>) gives the list of the plan that holds it and
// the words every front end writes and reads it with: the case file's keys,
// the names of its rows and fields in the messages, the command line's
// options and the roster's event words. Code that treats the kinds one by
// one visits a TEvento with one lambda per kind (Sobrecarga), or walks the
// kinds with ParaCadaTipoDeEvento; a kind added to TEvento and left out of
// either does not compile.

#include <array>
#include <chrono>
#include <cstddef>
#include <span>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "core/plano.h"

namespace crono {

// The kinds of dated event. On one day they are taken in this order: the
// remission declared that day is credited before a fault that day revokes.
using TEvento = std::variant<TRemicao, TFalta>;

// One lambda per kind, for std::visit.
template <class... F>
struct Sobrecarga : F... {
    using F::operator()...;
};
template <class... F>
Sobrecarga(F...) -> Sobrecarga<F...>;

// A field of a kind: its key in the case file and the roster, and its name
// in the messages ("nivel", "nível").
struct TCampoDoEvento {
    const char* Chave;
    const char* Nome;
};

// A command-line option of a kind: its name, the syntax of its value, and,
// for the message about a value without its date, the syntax with an
// example (null when the date comes first).
struct TOpcaoDoEvento {
    const char* Nome;
    const char* Forma;
    const char* Exemplo;
};

// The words of a kind, the same in every front end.
struct TPalavrasDoEvento {
    const char* Chave;  // the case file's list: "remicoes", "faltas"
    const char* Linha;  // a row in the messages: "remição", "falta grave"
    const char* Lista;  // the list in the messages: "remições", "faltas graves"
    std::span<const TCampoDoEvento> Campos;
};

// A kind's one description; every alternative of TEvento has one.
template <class T>
struct TTipoDoEvento;

template <>
struct TTipoDoEvento<TRemicao> {
    static constexpr auto NoPlano = &TPlano::Remicoes;
    static constexpr TCampoDoEvento Campos[] = {
        {"tipo", "tipo"}, {"quantidade", "quantidade"}, {"data", "data"}, {"nivel", "nível"}};
    static constexpr TPalavrasDoEvento Palavras{"remicoes", "remição", "remições", Campos};
    // One option per kind of remission, named by its word (entrada.h), in
    // the order the options are read.
    static constexpr TOpcaoDoEvento Opcoes[] = {
        {"trabalho", "DIAS:DATA", "DIAS:DATA, por exemplo 120:30/06/2021"},
        {"estudo", "HORAS:DATA[:fundamental|medio|superior]",
         "HORAS:DATA[:fundamental|medio|superior], por exemplo 250:15/12/2021:medio"},
        {"exame", "fundamental|medio:DATA", "fundamental|medio:DATA, por exemplo fundamental:20/11/2021"},
        {"leitura", "OBRAS:DATA", "OBRAS:DATA, por exemplo 2:31/03/2022"},
        {"remidos", "N[:DATA]", "N[:DATA], por exemplo 30:01/06/2021"},
    };
};

template <>
struct TTipoDoEvento<TFalta> {
    static constexpr auto NoPlano = &TPlano::Faltas;
    static constexpr TCampoDoEvento Campos[] = {
        {"data", "data"}, {"revogados", "revogados"}, {"regressao", "regressão"}};
    static constexpr TPalavrasDoEvento Palavras{"faltas", "falta grave", "faltas graves", Campos};
    static constexpr TOpcaoDoEvento Opcoes[] = {
        {"falta", "DATA[:REVOGADOS[:semiaberto|fechado]]", nullptr},
    };
};

// f(std::type_identity<T>{}) for each kind, in TEvento's order.
template <class F>
constexpr void ParaCadaTipoDeEvento(F&& f) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (f(std::type_identity<std::variant_alternative_t<I, TEvento>>{}), ...);
    }
    (std::make_index_sequence<std::variant_size_v<TEvento>>{});
}

// The plan's list of a kind.
template <class T>
const std::vector<T>& ListaDoPlano(const TPlano& p) {
    return p.*TTipoDoEvento<T>::NoPlano;
}
template <class T>
std::vector<T>& ListaDoPlano(TPlano& p) {
    return p.*TTipoDoEvento<T>::NoPlano;
}

// The words of every kind, in TEvento's order.
inline constexpr auto PALAVRAS_DOS_EVENTOS = []<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<TPalavrasDoEvento, sizeof...(I)>{
        TTipoDoEvento<std::variant_alternative_t<I, TEvento>>::Palavras...};
}
(std::make_index_sequence<std::variant_size_v<TEvento>>{});

// The day of an event.
std::chrono::year_month_day DataDoEvento(const TEvento& e);

// An event of the plan, with its place in the plan's list of its kind.
struct TEventoDoPlano {
    TEvento Evento;
    std::size_t Indice = 0;
    friend bool operator==(const TEventoDoPlano&, const TEventoDoPlano&) = default;
};

// Every dated event of the plan in date order; on one day in TEvento's
// order, and within a kind in the order entered.
std::vector<TEventoDoPlano> EventosDoPlano(const TPlano& plano);

// Whether the plan has any dated event.
bool TemEventos(const TPlano& plano);

// The plan's lists of events replaced by eventos, each event in the list of
// its kind, in the order given.
void PorEventosNoPlano(const std::vector<TEvento>& eventos, TPlano& plano);

}  // namespace crono
