#pragma once

// A write that fails as it does on a full disk, two ways: a limit on the size
// of any file this process (or a child) may write, with SIGXFSZ ignored, so
// that the write past it fails with EFBIG and the program goes on; and, for
// the administrator, a real file system of 64 KiB (tmpfs) filled to the last
// byte, where a write fails with ENOSPC.

#include <sys/resource.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <csignal>

namespace teste {

// While it lives, this process writes no file past `bytes`: a write that
// would goes wrong with EFBIG.
class LimiteDeGravacao {
public:
    explicit LimiteDeGravacao(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_antes);
        m_sinal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit r = m_antes;
        r.rlim_cur = bytes;
        m_ok = setrlimit(RLIMIT_FSIZE, &r) == 0;
    }
    ~LimiteDeGravacao() {
        setrlimit(RLIMIT_FSIZE, &m_antes);
        std::signal(SIGXFSZ, m_sinal);
    }
    bool Ok() const { return m_ok; }

private:
    rlimit m_antes{};
    void (*m_sinal)(int) = SIG_DFL;
    bool m_ok = false;
};

// The same for a child about to start: `ignorarSinal` false lets SIGXFSZ
// kill it at the first write past the limit, as a write killed midway.
inline void LimitarGravacao(QProcess& p, rlim_t bytes, bool ignorarSinal = true) {
    p.setChildProcessModifier([bytes, ignorarSinal] {
        if (ignorarSinal) std::signal(SIGXFSZ, SIG_IGN);
        rlimit r;
        getrlimit(RLIMIT_FSIZE, &r);
        r.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &r);
        // A process killed by SIGXFSZ leaves no core file beside the output.
        getrlimit(RLIMIT_CORE, &r);
        r.rlim_cur = 0;
        setrlimit(RLIMIT_CORE, &r);
    });
}

// A tmpfs of 64 KiB mounted on a folder of its own and filled, but for the
// files placed before Encher. Needs the administrator (Motivo says why it
// could not be made).
class DiscoCheio {
public:
    DiscoCheio() {
        if (!m_pasta.isValid()) {
            m_motivo = "pasta temporária";
            return;
        }
        QProcess p;
        p.start("mount", {"-t", "tmpfs", "-o", "size=64k,mode=0777", "tmpfs", m_pasta.path()});
        if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            m_motivo = "mount -t tmpfs não é permitido aqui: " + QString::fromLocal8Bit(p.readAllStandardError());
            return;
        }
        m_montado = true;
    }
    ~DiscoCheio() {
        if (!m_montado) return;
        QProcess p;
        p.start("umount", {m_pasta.path()});
        p.waitForFinished(30000);
    }
    bool Montado() const { return m_montado; }
    QString Motivo() const { return m_motivo; }
    QString Caminho(const QString& nome) const { return m_pasta.filePath(nome); }
    // Fills every byte left; true when the disk is full.
    bool Encher() {
        QFile f(Caminho(".enchimento"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
        const QByteArray bloco(512, 'x');
        while (f.write(bloco) == bloco.size()) {
        }
        while (f.write("x", 1) == 1) {
        }
        f.close();
        QFile teste(Caminho(".teste"));
        const bool cheio = !teste.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || teste.write("x", 1) != 1;
        teste.remove();
        return cheio;
    }

private:
    QTemporaryDir m_pasta;
    bool m_montado = false;
    QString m_motivo;
};

}  // namespace teste
