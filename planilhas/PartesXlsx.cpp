// The small pieces of an .xlsx that its reader needs apart from the parse:
// what a number format shows, an integer attribute, the escapes of its
// texts, a cell's column, a relationship's path.
#include "planilhas/PartesXlsx.h"

#include <charconv>
#include <vector>

namespace crono::planilhas::xlsx {

namespace {

void Utf8DoCodigo(unsigned v, std::string& r) {
    if (v < 0x80) {
        r += static_cast<char>(v);
    } else if (v < 0x800) {
        r += static_cast<char>(0xC0 | (v >> 6));
        r += static_cast<char>(0x80 | (v & 0x3F));
    } else {
        r += static_cast<char>(0xE0 | (v >> 12));
        r += static_cast<char>(0x80 | ((v >> 6) & 0x3F));
        r += static_cast<char>(0x80 | (v & 0x3F));
    }
}

}  // namespace

// A format code shows a date when it has a day, a month or a year outside
// quotes, brackets (colours, conditions, locales) and escapes; "m" alone
// beside hours or seconds is minutes.
Estilo EstiloDoCodigo(std::string_view codigo) {
    bool dia = false, mes = false, hora = false, porcento = false;
    for (std::size_t i = 0; i < codigo.size(); ++i) {
        const char c = codigo[i];
        if (c == '"') {
            const std::size_t fim = codigo.find('"', i + 1);
            if (fim == std::string_view::npos) break;
            i = fim;
        } else if (c == '[') {
            const std::size_t fim = codigo.find(']', i + 1);
            if (fim == std::string_view::npos) break;
            // [h], [mm], [ss]: hours, minutes or seconds that go past a day.
            const std::string_view dentro = codigo.substr(i + 1, fim - i - 1);
            if (!dentro.empty() && dentro.find_first_not_of("hHmMsS") == std::string_view::npos) hora = true;
            i = fim;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;
        } else if (c == 'd' || c == 'D' || c == 'y' || c == 'Y') {
            dia = true;
        } else if (c == 'm' || c == 'M') {
            mes = true;
        } else if (c == 'h' || c == 'H' || c == 's' || c == 'S') {
            hora = true;
        } else if (c == '%') {
            porcento = true;
        }
    }
    if (dia || (mes && !hora)) return Estilo::Data;
    return porcento ? Estilo::Porcentagem : Estilo::Numero;
}

Estilo EstiloEmbutido(long id) {
    if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58))
        return Estilo::Data;
    if (id == 9 || id == 10) return Estilo::Porcentagem;
    return Estilo::Numero;
}

long Inteiro(const char* t, long seNao) {
    if (!t) return seNao;
    std::string_view v(t);
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t' || v.front() == '\n' || v.front() == '\r'))
        v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\n' || v.back() == '\r'))
        v.remove_suffix(1);
    if (v.starts_with('+')) v.remove_prefix(1);
    long r = 0;
    const auto [fim, erro] = std::from_chars(v.data(), v.data() + v.size(), r);
    return erro == std::errc() && fim == v.data() + v.size() && !v.empty() ? r : seNao;
}

// The format writes characters XML cannot hold (control characters) as
// _xHHHH_, and a text that has such a pattern of its own with its "_" as
// _x005F_. Only what follows desde is looked at.
void DesfazerEscapes(std::string& t, std::size_t desde) {
    std::size_t i = t.find("_x", desde);
    if (i == std::string::npos) return;
    auto hex = [](char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                      : -1;
    };
    std::string r = t.substr(0, i);
    while (i < t.size()) {
        if (t.compare(i, 2, "_x") == 0 && i + 6 < t.size() && t[i + 6] == '_') {
            int v = 0;
            bool ok = true;
            for (std::size_t k = i + 2; k < i + 6; ++k) {
                const int h = hex(t[k]);
                ok = ok && h >= 0;
                v = v * 16 + h;
            }
            if (ok && (v < 0xD800 || v > 0xDFFF)) {
                Utf8DoCodigo(static_cast<unsigned>(v), r);
                i += 7;
                continue;
            }
        }
        r += t[i++];
    }
    t.swap(r);
}

// "B7" → column 1; -1 when there is no column in it.
long ColunaDaReferencia(const char* r) {
    if (!r) return -1;
    long coluna = 0;
    int i = 0;
    for (; r[i] && i < 4; ++i) {
        const char c = r[i];
        if (c >= 'A' && c <= 'Z')
            coluna = coluna * 26 + (c - 'A' + 1);
        else if (c >= 'a' && c <= 'z')
            coluna = coluna * 26 + (c - 'a' + 1);
        else
            break;
    }
    return i == 0 ? -1 : coluna - 1;
}

// A path inside the archive from a relationship's target, relative to the
// folder of the part that names it.
std::string CaminhoDoAlvo(const std::string& pasta, const std::string& alvo) {
    std::vector<std::string> partes;
    std::string junto = alvo.starts_with('/') ? alvo.substr(1) : pasta + alvo;
    std::size_t i = 0;
    while (i <= junto.size()) {
        const std::size_t fim = std::min(junto.find('/', i), junto.size());
        const std::string parte = junto.substr(i, fim - i);
        if (parte == "..") {
            if (!partes.empty()) partes.pop_back();
        } else if (!parte.empty() && parte != ".") {
            partes.push_back(parte);
        }
        i = fim + 1;
    }
    std::string r;
    for (const std::string& p : partes) r += (r.empty() ? "" : "/") + p;
    return r;
}

}  // namespace crono::planilhas::xlsx
