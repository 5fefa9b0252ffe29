#pragma once
// The registry as the program sees it: two hives (the current user's and the
// machine's), each a tree of keys named by paths such as
// "Software\Halvorne\Traces", each key holding named values of three types.
// Key paths and value names compare without regard to case and keep the
// case they were first written with; empty pieces of a path are ignored, and
// the empty path is the hive's root.
//
// Reading opens a key read-only: a process that may not write a hive reads it
// all the same.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <variant>

enum class TypeRuche { Utilisateur, Machine };

// A string (REG_SZ), a 32-bit number (REG_DWORD) or a list of strings
// (REG_MULTI_SZ).
using TValeurRegistre = std::variant<QString, quint32, QStringList>;

// The error numbers the registry's users report, as the system numbers them.
namespace CodesRegistre {
inline constexpr qint32 Introuvable = 2;          // key or value missing
inline constexpr qint32 AccesRefuse = 5;          // the hive cannot be read, or not written
inline constexpr qint32 Occupe = 170;             // another process holds the hive too long
inline constexpr qint32 RucheCorrompue = 1009;    // the hive's file cannot be understood
}  // namespace CodesRegistre

// The outcome of an operation: where it failed (opening or creating the key,
// or the value itself) and the system-style number of the failure.
struct TResultatRegistre {
    enum class TEtape { Aucune, Cle, Valeur };

    TEtape Echec = TEtape::Aucune;
    qint32 Code = 0;

    bool Ok() const { return Echec == TEtape::Aucune; }
    static TResultatRegistre Cle(qint32 code) { return {TEtape::Cle, code}; }
    static TResultatRegistre Valeur(qint32 code) { return {TEtape::Valeur, code}; }
};

// One hive. Tests replace the process's hives with RemplacerRuche.
class IRuche {
public:
    virtual ~IRuche() = default;
    // Opens the key read-only and reads the value; `valeur` is set only on success.
    virtual TResultatRegistre Lire(const QString& cle, const QString& nom, TValeurRegistre& valeur) = 0;
    // Creates or opens the key for writing and sets the value.
    virtual TResultatRegistre Ecrire(const QString& cle, const QString& nom, const TValeurRegistre& valeur) = 0;
    // Deletes the key with its values and every key under it.
    virtual TResultatRegistre Detruire(const QString& cle) = 0;
};
