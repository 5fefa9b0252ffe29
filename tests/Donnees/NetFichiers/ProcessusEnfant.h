#pragma once
// A piece of a test run in a forked child process: the child ends within a
// bound (an alarm kills it), never runs the parent's clean-up (it leaves by
// _exit), and is killed and reaped with its owner whatever happens. It may
// write to its parent through a pipe.

#include <QByteArray>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

class TProcessusEnfant {
public:
    // `corps` runs in the child with the pipe's write end; its answer is the
    // child's exit code (an exception gives 98).
    explicit TProcessusEnfant(const std::function<int(int sortie)>& corps, unsigned limiteSecondes = 30) {
        int tube[2];
        if (::pipe(tube) != 0) return;
        FPid = ::fork();
        if (FPid == 0) {
            ::close(tube[0]);
            ::alarm(limiteSecondes);
            int code = 98;
            try {
                code = corps(tube[1]);
            } catch (...) {
            }
            ::_exit(code);
        }
        ::close(tube[1]);
        if (FPid < 0) {
            ::close(tube[0]);
            return;
        }
        FLecture = tube[0];
    }
    ~TProcessusEnfant() {
        Tuer();
        if (FLecture >= 0) ::close(FLecture);
    }
    TProcessusEnfant(const TProcessusEnfant&) = delete;
    TProcessusEnfant& operator=(const TProcessusEnfant&) = delete;

    bool Lance() const { return FPid > 0; }

    // What the child wrote, until it ends (bounded by its alarm).
    QByteArray LireTout() {
        QByteArray lu;
        char tampon[4096];
        for (ssize_t n; FLecture >= 0 && (n = ::read(FLecture, tampon, sizeof tampon)) != 0;) {
            if (n < 0) {
                if (errno == EINTR) continue;
                break;
            }
            lu.append(tampon, n);
        }
        return lu;
    }

    // Its exit code, or minus the signal that ended it.
    int Attendre() {
        if (FPid <= 0) return -1000;
        int statut = 0;
        while (::waitpid(FPid, &statut, 0) < 0)
            if (errno != EINTR) return -1000;
        FPid = 0;
        FStatut = WIFEXITED(statut) ? WEXITSTATUS(statut) : -WTERMSIG(statut);
        return FStatut;
    }

    void Tuer() {
        if (FPid <= 0) return;
        ::kill(FPid, SIGKILL);
        Attendre();
    }

private:
    pid_t FPid = -1;
    int FLecture = -1;
    int FStatut = 0;
};
