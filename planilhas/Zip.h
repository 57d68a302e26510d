#pragma once

// The zip archives that hold .xlsx and .ods workbooks, read with libzip one
// entry at a time and in blocks, with limits against archives made to
// exhaust the memory or the disk of whoever opens them.

#include <cstdint>
#include <memory>
#include <string>

struct zip;
struct zip_file;

namespace crono::planilhas {

// Past these an entry is taken for a zip bomb, not for a spreadsheet.
inline constexpr std::uint64_t kMaximoDescompactado = std::uint64_t{1} << 30;  // 1 GiB
inline constexpr std::uint64_t kRazaoMaxima = 200;                             // 200:1
// Entries this small may be compressed at any ratio: an empty sheet of a few
// hundred bytes can shrink to a handful.
inline constexpr std::uint64_t kLivreDeRazao = std::uint64_t{1} << 20;

class ArquivoZip {
public:
    ArquivoZip() = default;
    ~ArquivoZip();
    ArquivoZip(const ArquivoZip&) = delete;
    ArquivoZip& operator=(const ArquivoZip&) = delete;

    // false with erro (without the file's name) when it is no readable zip.
    bool Abrir(const std::string& caminho, std::string& erro);
    bool Tem(const std::string& nome) const;

    class Entrada {
    public:
        ~Entrada();
        Entrada(const Entrada&) = delete;
        Entrada& operator=(const Entrada&) = delete;
        // Up to n bytes; 0 at the end; -1 on an error (erro set).
        std::int64_t Ler(char* destino, std::size_t n);
        const std::string& Erro() const { return m_erro; }

    private:
        friend class ArquivoZip;
        Entrada() = default;
        zip_file* m_arquivo = nullptr;
        std::string m_nome;
        std::uint64_t m_declarado = 0, m_compactado = 0, m_lidos = 0;
        std::string m_erro;
    };
    // The entry opened for reading once its declared sizes pass the limits;
    // nullptr with erro set otherwise (missing, a zip bomb, unreadable).
    std::unique_ptr<Entrada> AbrirEntrada(const std::string& nome, std::string& erro);
    // A whole small entry (at most limite bytes) into texto.
    bool LerInteira(const std::string& nome, std::size_t limite, std::string& texto, std::string& erro);

private:
    zip* m_zip = nullptr;
};

}  // namespace crono::planilhas
