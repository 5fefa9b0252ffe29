#pragma once
// A hive kept in one INI file of our own (ContenuRuche.h). Every operation
// reads the file afresh, so processes sharing a hive see each other's
// values. A write takes the hive's lock file, reads, changes and replaces the
// whole file atomically: a crash leaves the old file or the new one, and two
// processes never lose each other's values. A file that cannot be understood
// is reported as a corrupt hive and never rewritten.

#include "Plateforme/Registre/Ruche.h"

class TContenuRuche;

class TRucheIni final : public IRuche {
public:
    // The file need not exist: a missing file is an empty hive, created by
    // the first write together with its folder.
    explicit TRucheIni(const QString& fichier);

    TResultatRegistre Lire(const QString& cle, const QString& nom, TValeurRegistre& valeur) override;
    TResultatRegistre Ecrire(const QString& cle, const QString& nom, const TValeurRegistre& valeur) override;
    TResultatRegistre Detruire(const QString& cle) override;

    // A file larger than this is taken for a corrupt hive.
    static constexpr qint64 kTailleMax = 16 * 1024 * 1024;

private:
    // 0 or the error number; a missing file gives an empty content.
    qint32 Charger(TContenuRuche& contenu) const;
    // Runs the change under the hive's lock and saves the result when the
    // change answers 0; the change's error number otherwise.
    template <class F>
    qint32 Modifier(F&& changement);

    QString FFichier;
};
