#pragma once

// Zip archives made on the spot for the tests of the workbook readers, with
// libzip: parts given as texts, or one part of any length made of zeros,
// produced as it is compressed and never held whole.

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace teste {

using Partes = std::vector<std::pair<std::string, std::string>>;

// false when the archive could not be written.
inline bool CriarZip(const std::string& caminho, const Partes& partes, zip_int32_t metodo = ZIP_CM_DEFLATE) {
    int codigo = 0;
    zip_t* z = zip_open(caminho.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &codigo);
    if (!z) return false;
    for (const auto& [nome, conteudo] : partes) {
        zip_source_t* fonte = zip_source_buffer(z, conteudo.data(), conteudo.size(), 0);
        const zip_int64_t i = fonte ? zip_file_add(z, nome.c_str(), fonte, ZIP_FL_ENC_UTF_8) : -1;
        if (i < 0) {
            if (fonte) zip_source_free(fonte);
            zip_discard(z);
            return false;
        }
        zip_set_file_compression(z, static_cast<zip_uint64_t>(i), metodo, 1);
    }
    return zip_close(z) == 0;
}

// A prefix, then a unit repeated up to total bytes.
struct Zeros {
    zip_uint64_t total;
    std::string prefixo, unidade;
    zip_uint64_t dados = 0;
    char Byte(zip_uint64_t i) const {
        if (i < prefixo.size()) return prefixo[i];
        return unidade.empty() ? '\0' : unidade[(i - prefixo.size()) % unidade.size()];
    }
};

inline zip_int64_t FonteDeZeros(void* estado, void* dados, zip_uint64_t n, zip_source_cmd_t comando) {
    auto* z = static_cast<Zeros*>(estado);
    switch (comando) {
        case ZIP_SOURCE_OPEN:
            z->dados = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            const zip_uint64_t k = std::min(n, z->total - z->dados);
            auto* p = static_cast<char*>(dados);
            for (zip_uint64_t i = 0; i < k; ++i) p[i] = z->Byte(z->dados + i);
            z->dados += k;
            return static_cast<zip_int64_t>(k);
        }
        case ZIP_SOURCE_CLOSE:
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* st = static_cast<zip_stat_t*>(dados);
            zip_stat_init(st);
            st->size = z->total;
            st->valid |= ZIP_STAT_SIZE;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return 0;
        case ZIP_SOURCE_FREE:
            delete z;
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            return -1;
    }
}

// The parts, and one more named nomeDosZeros holding that many bytes: the
// prefix, then the unit over and over (zeros without a unit), deflated as
// fast as zlib goes.
inline bool CriarZipComZeros(const std::string& caminho, const Partes& partes, const std::string& nomeDosZeros,
                             zip_uint64_t zeros, const std::string& prefixo = "", const std::string& unidade = "") {
    if (!CriarZip(caminho, partes)) return false;
    int codigo = 0;
    zip_t* z = zip_open(caminho.c_str(), 0, &codigo);
    if (!z) return false;
    zip_source_t* fonte = zip_source_function(z, FonteDeZeros, new Zeros{zeros, prefixo, unidade});
    const zip_int64_t i = fonte ? zip_file_add(z, nomeDosZeros.c_str(), fonte, ZIP_FL_ENC_UTF_8) : -1;
    if (i < 0) {
        zip_discard(z);
        return false;
    }
    zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_DEFLATE, 1);
    return zip_close(z) == 0;
}

}  // namespace teste
