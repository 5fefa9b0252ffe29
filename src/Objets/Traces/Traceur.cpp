/*
 * Each tracer owns a stream chosen once at construction, and every line goes through TracerChaine,
 * which numbers, dates and indents it, writes it as UTF-8, fires the change event and answers it.
 * The paragraph helpers put content between a begin and an end line, one indentation level deeper
 * through a scoped guard. Dates come from HeureTraces, which reads the installed clock or the
 * machine's. The default tracer is made on demand and emptied once its stream passes 1 << 20
 * bytes.
 */
#include "Objets/Traces/Traceur.h"

#include "Plateforme/Rtl/Exceptions.h"

#include <QFileInfo>
#include <QtGlobal>

// ---- Clock

namespace {
const IHorloge* gHorloge = nullptr;
}

void InstallerHorlogeTraces(const IHorloge* horloge) { gHorloge = horloge; }

// The clock is looked up on each call, so installing or removing one takes effect from the next
// line.
QDateTime HeureTraces() { return (gHorloge ? *gHorloge : HorlogeSysteme()).Maintenant(); }

// ---- TCustomTraceur

namespace {
const QByteArray kMarqueUtf8("\xEF\xBB\xBF", 3);
const QString kFinDeLigne = QStringLiteral("\r\n");

// Memory for an empty name; a new file when none exists; otherwise the existing file, moved to its
// end so lines are appended. If Seek raises, Possede frees the opened file before the memory
// fallback, so a tracer is always built.
TStream* OuvrirFlux(const QString& nomFichier) {
    if (nomFichier.isEmpty()) return new TMemoryStream;
    try {
        if (!QFileInfo::exists(nomFichier)) return new TFileStream(nomFichier, fmCreate | fmShareDenyWrite);
        Possede<TFileStream> fichier(new TFileStream(nomFichier, fmOpenWrite | fmShareDenyWrite));
        fichier->Seek(0, soEnd);
        return fichier.release();
    } catch (const Exception&) {
        return new TMemoryStream;  // a tracer never stops its user's work
    }
}
}  // namespace

TCustomTraceur::TCustomTraceur(const QString& nomFichier) : FStream(OuvrirFlux(nomFichier)) {}

QString TCustomTraceur::TracerDebutParagraphe(const QString& /*typeParagraphe*/, const QString& nomParagraphe) {
    return TracerChaine(nomParagraphe);
}

QString TCustomTraceur::TracerChaine(const QString& chaine) {
    if (!FActif || chaine.isEmpty()) return {};
    // Only lines actually formatted advance the count; empty or inactive calls leave it unchanged.
    ++FLigneCourante;
    QString ligne;
    if (FAvecNumerosDeLigne) ligne += Format(QStringLiteral("[ %5d ] "), {FLigneCourante});
    if (FAvecDateEtHeure) ligne += HeureTraces().toString(QStringLiteral("dd/MM/yy hh:mm:ss")) + QStringLiteral(" | ");
    // The indent is FIndentation × FTailleIndent spaces: level 3 with size 2 gives 6. It is
    // repeated after each embedded CRLF so continuation lines align; only CRLF is matched.
    if (FIndentation > 0) {
        const QString indentation(qsizetype(FIndentation) * FTailleIndent, u' ');
        QString texte = chaine;
        texte.replace(kFinDeLigne, kFinDeLigne + indentation);
        ligne += indentation + texte + kFinDeLigne;
    } else {
        ligne += chaine + kFinDeLigne;
    }

    QByteArray octets = ligne.toUtf8();
    try {
        // The mark goes only into bytes written at position 0, so a file gets it once at its
        // start, and again after Effacer; the answered line never holds it.
        if (FStream->Position() == 0) octets.prepend(kMarqueUtf8);
        FStream->Write(octets.constData(), octets.size());  // a short write (disk full) loses the line
    } catch (const Exception&) {
        // the line is still answered: the stream is only a copy
    }
    // Fired even when the write failed.
    FOnTraceChangeEvent(this, ligne);
    return ligne;
}

QString TCustomTraceur::TracerChaine(const QString& format, std::initializer_list<TVarRec> arguments) {
    return TracerChaine(Format(format, arguments));
}

QString TCustomTraceur::TracerFinParagraphe(const QString& /*typeParagraphe*/) { return {}; }

QString TCustomTraceur::TracerAttribut(const QString& nomAttribut, const QString& valeur) {
    return TracerChaine(nomAttribut + QStringLiteral(" = ") + valeur);
}

// With both size and position at 0, the next line is written from the start and gets the mark
// again.
void TCustomTraceur::Effacer() {
    try {
        FStream->SetSize(0);
        FStream->SetPosition(0);
    } catch (const Exception&) {
        // a file that cannot be truncated keeps its lines
    }
}

void TCustomTraceur::SetIndentation(int indentation) { FIndentation = qMax(0, indentation); }

// SetTailleIndent(0) gives 1, and 12 gives 8.
void TCustomTraceur::SetTailleIndent(int taille) { FTailleIndent = qBound(1, taille, 8); }

// ---- On an optional tracer

QString TracerDebutParagraphe(TCustomTraceur* traceur, const QString& typeParagraphe, const QString& nomParagraphe) {
    return traceur ? traceur->TracerDebutParagraphe(typeParagraphe, nomParagraphe) : QString();
}
QString TracerChaine(TCustomTraceur* traceur, const QString& chaine) {
    return traceur ? traceur->TracerChaine(chaine) : QString();
}
QString TracerChaine(TCustomTraceur* traceur, const QString& format, std::initializer_list<TVarRec> arguments) {
    return traceur ? traceur->TracerChaine(format, arguments) : QString();
}
QString TracerFinParagraphe(TCustomTraceur* traceur, const QString& typeParagraphe) {
    return traceur ? traceur->TracerFinParagraphe(typeParagraphe) : QString();
}
QString TracerAttribut(TCustomTraceur* traceur, const QString& nomAttribut, const QString& valeur) {
    return traceur ? traceur->TracerAttribut(nomAttribut, valeur) : QString();
}

// ---- TTraceurParDefaut

namespace {
TEtatProcessus<TCustomTraceur> gTraceurParDefaut;
constexpr qint64 kTailleMaxTraceurParDefaut = 1 << 20;
}  // namespace

// The size check runs on each fetch, so lines written between two fetches can push the memory past
// the bound.
TCustomTraceur* TTraceurParDefaut::GetTraceur() {
    TCustomTraceur& traceur = gTraceurParDefaut.Obtenir(&Finaliser);
    if (traceur.Stream().Size() > kTailleMaxTraceurParDefaut) traceur.Effacer();
    return &traceur;
}

void TTraceurParDefaut::Finaliser() { gTraceurParDefaut.Liberer(); }

// ---- TCustomTracable

QString TCustomTracable::TracerEntete(TCustomTraceur* /*traceur*/) { return {}; }

QString TCustomTracable::TracerContenu(bool /*complet*/, TCustomTraceur* /*traceur*/) { return {}; }

QString TCustomTracable::TracerTexte() { return {}; }

// TracerObjet calls back through ITracable, so a subclass changes what is traced by overriding
// TracerEntete and TracerContenu.
QString TCustomTracable::Tracer(bool complet, TCustomTraceur* traceur) {
    return TracerObjet(*this, ClassName(), complet, traceur);
}

// ---- paragraphs

namespace {
// One level further in for a scope: the tracer outlives a failure.
class TRetrait {
public:
    explicit TRetrait(TCustomTraceur& traceur) : FTraceur(traceur) {
        FTraceur.SetIndentation(FTraceur.Indentation() + 1);
    }
    // Decrements instead of restoring a saved level, so a level changed inside the scope stays
    // shifted; -1 from level 0 is clamped back to 0.
    ~TRetrait() { FTraceur.SetIndentation(FTraceur.Indentation() - 1); }
    TRetrait(const TRetrait&) = delete;
    TRetrait& operator=(const TRetrait&) = delete;

private:
    TCustomTraceur& FTraceur;
};
}  // namespace

QString TracerObjet(ITracable& objet, const QString& nomClasse, bool complet, TCustomTraceur* traceur) {
    // Checked before the default tracer is fetched, so an inactive object neither creates nor
    // trims it.
    if (!objet.GetTraceActive()) return {};
    if (!traceur) traceur = TTraceurParDefaut::GetTraceur();
    QString texte = traceur->TracerDebutParagraphe(QStringLiteral("classe"), nomClasse);
    {
        const TRetrait retrait(*traceur);
        texte += objet.TracerEntete(traceur);
        texte += objet.TracerContenu(complet, traceur);
    }
    return texte + traceur->TracerFinParagraphe(QStringLiteral("classe"));
}

QString TracerDonnee(TCustomTraceur* traceur, const QString& motType, const QString& valeur,
                     const std::function<QString()>& contenu) {
    // Unlike TracerObjet, a null tracer does not fall back to the default one.
    if (!traceur) return {};
    QString texte = traceur->TracerDebutParagraphe(QStringLiteral("Donnee"), motType);
    {
        const TRetrait retrait(*traceur);
        texte += traceur->TracerAttribut(QStringLiteral("Valeur"), valeur);
        // Its lines sit at the same level as the Valeur attribute.
        if (contenu) texte += contenu();
    }
    return texte + traceur->TracerFinParagraphe(QStringLiteral("Donnee"));
}

QString TracerParagraphe(TCustomTraceur& traceur, const QString& typeParagraphe, const QString& nomParagraphe,
                         const std::function<QString()>& contenu) {
    QString texte = traceur.TracerDebutParagraphe(typeParagraphe, nomParagraphe);
    {
        const TRetrait retrait(traceur);
        // Called without a check: contenu must be set.
        texte += contenu();
    }
    return texte + traceur.TracerFinParagraphe(typeParagraphe);
}
