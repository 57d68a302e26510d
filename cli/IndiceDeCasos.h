#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace crono::cli::lote {

// The cases by their value in the grouping column. Rows of one case lie
// anywhere in the file, so every row is a lookup at random among tens of
// thousands of cases: the slots and the keys lie each in one block, which
// the processor's cache mostly holds, instead of a node and a string apart
// for each case.
class IndiceDeCasos {
public:
    // The hash of chave, its slot on its way to the cache meanwhile.
    std::uint64_t Preparar(std::string_view chave) {
        if (2 * (m_usadas + 1) > m_vagas.size()) Crescer();
        const std::uint64_t h = std::hash<std::string_view>{}(chave);
        __builtin_prefetch(&m_vagas[h & (m_vagas.size() - 1)]);
        return h;
    }
    // The case of chave, whose hash Preparar gave; a new one, numbered
    // novo, when it has none yet.
    std::size_t Achar(std::string_view chave, std::uint64_t h, std::size_t novo) {
        const std::size_t mascara = m_vagas.size() - 1;
        for (std::size_t i = h & mascara;; i = (i + 1) & mascara) {
            Vaga& v = m_vagas[i];
            if (v.caso == kLivre) {
                v = {h, static_cast<std::uint32_t>(m_chaves.size()), static_cast<std::uint32_t>(chave.size()),
                     static_cast<std::uint32_t>(novo)};
                m_chaves.append(chave);
                ++m_usadas;
                return novo;
            }
            if (v.hash == h && std::string_view(m_chaves).substr(v.inicio, v.tamanho) == chave) return v.caso;
        }
    }

private:
    static constexpr std::uint32_t kLivre = UINT32_MAX;
    struct Vaga {
        std::uint64_t hash = 0;
        std::uint32_t inicio = 0, tamanho = 0;  // the key in m_chaves
        std::uint32_t caso = kLivre;
    };
    void Crescer() {
        std::vector<Vaga> antigas(std::max<std::size_t>(1024, 2 * m_vagas.size()));
        antigas.swap(m_vagas);
        const std::size_t mascara = m_vagas.size() - 1;
        for (const Vaga& v : antigas) {
            if (v.caso == kLivre) continue;
            std::size_t i = v.hash & mascara;
            while (m_vagas[i].caso != kLivre) i = (i + 1) & mascara;
            m_vagas[i] = v;
        }
    }
    std::vector<Vaga> m_vagas;
    std::string m_chaves;
    std::size_t m_usadas = 0;
};

}  // namespace crono::cli::lote
