/*
 * Opens a workbook archive read-only and hands out its entries one at a time as Entrada objects
 * that read in blocks. AbrirEntrada refuses an entry before any decompression when the sizes in
 * its directory break the bomb limits. Ler counts the bytes actually produced against those same
 * sizes, so an archive that misstates them is stopped as it inflates. LerInteira builds on both to
 * pull a small entry into a string. Abrir must succeed first, since every other call uses m_zip.
 */
#include "planilhas/Zip.h"

#include <zip.h>

namespace crono::planilhas {

namespace {

// What went wrong, said for a person; libzip's own texts are in English and
// speak of the archive's internals.
std::string TextoDoErro(int codigo) {
    switch (codigo) {
        case ZIP_ER_OPEN:
        case ZIP_ER_READ:
        case ZIP_ER_SEEK:
        case ZIP_ER_TELL:
            return "não foi possível ler o arquivo";
        case ZIP_ER_MEMORY:
            return "faltou memória para ler o arquivo";
        case ZIP_ER_ENCRNOTSUPP:
        case ZIP_ER_NOPASSWD:
        case ZIP_ER_WRONGPASSWD:
            return "o arquivo está protegido por senha; salve-o de novo sem senha";
        case ZIP_ER_COMPNOTSUPP:
            return "o arquivo foi compactado de um modo que o programa não lê; abra-o e salve-o de novo";
        case ZIP_ER_MULTIDISK:
            return "o arquivo é parte de um arquivo compactado em vários volumes";
        default:
            return "o arquivo está truncado ou corrompido; abra-o na planilha e salve-o de novo, ou use uma cópia "
                   "íntegra";
    }
}

std::string TextoDoErro(zip_error_t* erro) {
    return TextoDoErro(zip_error_code_zip(erro));
}

// Example: 2 MiB from 5 KiB gives 2097152 / 200 = 10485 > 5120, so it is refused; 500 KiB from 10
// bytes stays under kLivreDeRazao and passes. The division rounds down, so a ratio a little above
// 200 can pass.
bool Excessivo(std::uint64_t descompactado, std::uint64_t compactado) {
    if (descompactado > kMaximoDescompactado) return true;
    return descompactado > kLivreDeRazao && descompactado / kRazaoMaxima > compactado;
}

std::string TextoDaBomba(const std::string& nome) {
    return "a parte " + nome +
           " do arquivo se expande a um tamanho absurdo (mais de 1 GiB, ou mais de 200 vezes o seu tamanho "
           "compactado): não é uma planilha comum, e não foi lida";
}

}  // namespace

ArquivoZip::~ArquivoZip() {
    if (m_zip) zip_discard(m_zip);
}

bool ArquivoZip::Abrir(const std::string& caminho, std::string& erro) {
    int codigo = 0;
    // ZIP_CHECKCONS has libzip check the archive's consistency while opening, so a damaged
    // directory fails here rather than on a later read.
    m_zip = zip_open(caminho.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &codigo);
    if (!m_zip) erro = TextoDoErro(codigo);
    return m_zip != nullptr;
}

bool ArquivoZip::Tem(const std::string& nome) const {
    return zip_name_locate(m_zip, nome.c_str(), 0) >= 0;
}

std::unique_ptr<ArquivoZip::Entrada> ArquivoZip::AbrirEntrada(const std::string& nome, std::string& erro) {
    const zip_int64_t indice = zip_name_locate(m_zip, nome.c_str(), 0);
    if (indice < 0) {
        erro = "falta a parte " + nome + " do arquivo";
        return nullptr;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    // Without both sizes the limits cannot be judged, so the entry is refused; if libzip recorded
    // no error, the code falls to the default text.
    if (zip_stat_index(m_zip, static_cast<zip_uint64_t>(indice), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
        !(st.valid & ZIP_STAT_COMP_SIZE)) {
        erro = TextoDoErro(zip_get_error(m_zip));
        return nullptr;
    }
    if (Excessivo(st.size, st.comp_size)) {
        erro = TextoDaBomba(nome);
        return nullptr;
    }
    // Once m_arquivo is set, the Entrada owns it and its destructor closes it on any later return;
    // a failed open leaves it null and nothing is closed.
    std::unique_ptr<Entrada> e(new Entrada);
    e->m_arquivo = zip_fopen_index(m_zip, static_cast<zip_uint64_t>(indice), 0);
    if (!e->m_arquivo) {
        erro = TextoDoErro(zip_get_error(m_zip));
        return nullptr;
    }
    e->m_nome = nome;
    e->m_declarado = st.size;
    e->m_compactado = st.comp_size;
    return e;
}

ArquivoZip::Entrada::~Entrada() {
    if (m_arquivo) zip_fclose(m_arquivo);
}

std::int64_t ArquivoZip::Entrada::Ler(char* destino, std::size_t n) {
    // An error is sticky: every later call returns -1 without reading again.
    if (!m_erro.empty()) return -1;
    const zip_int64_t lidos = zip_fread(m_arquivo, destino, n);
    if (lidos < 0) {
        m_erro = TextoDoErro(zip_file_get_error(m_arquivo));
        return -1;
    }
    // The sizes declared in the archive are only its word: what comes out is
    // counted too, and more than was declared is as bad as a bomb.
    m_lidos += static_cast<std::uint64_t>(lidos);
    // Passing the declared size is caught as well as the ratio limits, which keeps an entry whose
    // directory understates its size from inflating unchecked.
    if (m_lidos > m_declarado || Excessivo(m_lidos, m_compactado)) {
        m_erro = TextoDaBomba(m_nome);
        return -1;
    }
    return lidos;
}

bool ArquivoZip::LerInteira(const std::string& nome, std::size_t limite, std::string& texto, std::string& erro) {
    auto e = AbrirEntrada(nome, erro);
    if (!e) return false;
    texto.clear();
    // A 64 KiB block on the stack; the entry comes through it, never through one whole-size
    // buffer.
    char bloco[1 << 16];
    for (;;) {
        const std::int64_t n = e->Ler(bloco, sizeof bloco);
        if (n < 0) {
            erro = e->Erro();
            return false;
        }
        if (n == 0) return true;
        // Checked before appending, so texto never grows past limite; on this failure it keeps
        // what was read so far.
        if (texto.size() + static_cast<std::size_t>(n) > limite) {
            erro = "a parte " + nome + " do arquivo é grande demais";
            return false;
        }
        texto.append(bloco, static_cast<std::size_t>(n));
    }
}

}  // namespace crono::planilhas
