/*
 * Flattens a plan's per-kind event lists into one date-ordered list, tells whether any list holds
 * an event, and rebuilds the lists from a flat list. Each walk over kinds goes through
 * ParaCadaTipoDeEvento and ListaDoPlano, so TEvento's alternatives decide both the order and which
 * lists are touched.
 */
#include "core/eventos.h"

#include <algorithm>

namespace crono {

std::chrono::year_month_day DataDoEvento(const TEvento& e) {
    return std::visit(Sobrecarga{[](const TRemicao& x) { return x.Data; }, [](const TFalta& f) { return f.Data; }}, e);
}

std::vector<TEventoDoPlano> EventosDoPlano(const TPlano& plano) {
    std::vector<TEventoDoPlano> eventos;
    ParaCadaTipoDeEvento([&]<class T>(std::type_identity<T>) {
        const std::vector<T>& lista = ListaDoPlano<T>(plano);
        // Indice is the position within its kind's list, so a caller can still find the row after
        // the sort.
        for (std::size_t i = 0; i < lista.size(); ++i) eventos.push_back({lista[i], i});
    });
    // Stable: the kinds' order, then the order entered, within a day.
    std::stable_sort(eventos.begin(), eventos.end(), [](const TEventoDoPlano& a, const TEventoDoPlano& b) {
        return std::chrono::sys_days{DataDoEvento(a.Evento)} < std::chrono::sys_days{DataDoEvento(b.Evento)};
    });
    return eventos;
}

bool TemEventos(const TPlano& plano) {
    bool tem = false;
    ParaCadaTipoDeEvento([&]<class T>(std::type_identity<T>) { tem = tem || !ListaDoPlano<T>(plano).empty(); });
    return tem;
}

void PorEventosNoPlano(const std::vector<TEvento>& eventos, TPlano& plano) {
    // Every kind's list is cleared first, so a kind with no event in eventos ends up empty instead
    // of keeping old rows.
    ParaCadaTipoDeEvento([&]<class T>(std::type_identity<T>) { ListaDoPlano<T>(plano).clear(); });
    for (const TEvento& e : eventos) std::visit([&]<class T>(const T& x) { ListaDoPlano<T>(plano).push_back(x); }, e);
}

}  // namespace crono
