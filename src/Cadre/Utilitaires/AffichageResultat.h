#pragma once
// The display of an operation's result with its detail lines. The message
// box itself belongs to the window toolkit, which installs it; until then
// (and in service mode) the message goes to the event journals.

#include "Objets/Serialisation/Resultat.h"
#include "Plateforme/Rtl/ChaineRessource.h"

#include <QString>

#include <functional>

ORVO_CHAINE_RESSOURCE(AffichageResultat, Detail, u"Détail :")

// The program-wide message box: text, title, message type, button set ->
// modal result.
using TAfficheurMessage =
    std::function<qint32(const QString& texte, const QString& titre, qint32 typeMessage, qint32 boutons)>;

// Installs the message box (empty: none) and hands back the previous one.
TAfficheurMessage InstallerAfficheurMessage(TAfficheurMessage afficheur);

// The program-wide message box (message type 0 is an error; button set 8
// is OK alone) and its modal result. Without a message box the
// text is journalled under the title and the answer is that of a box not
// shown (6 for an error, else 1).
qint32 AfficherMessage(const QString& texte, const QString& titre, qint32 typeMessage, qint32 boutons);

// The result's message, then for results with sub-results CRLF CRLF
// "Détail :" CRLF and, for each sub-result in order, CRLF and its message.
QString TexteResultat(IResultat* resultat);

// A cancellation with the flag set answers 1 without showing anything;
// otherwise TexteResultat in the message box (type 0 for an error, else 3;
// button set 8) and its modal result. Without a message box the text is
// journalled and the answer is that of a box not shown (6 for an error,
// else 1).
qint32 AfficherResultat(IResultat* resultat, const QString& titre, bool ignorerAnnulation);
