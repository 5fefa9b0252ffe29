#pragma once
// The two roads of a frame received, on the same bytes: the direct road (the
// codec inflates the message whole) and the stream road (a transcoder, as
// the codec offers it, at any size here, its frame then read back by the
// direct road). Both must read a frame to the same message, or refuse it the
// same way. For the tests and the fuzz target.

#include "Communication/Trames/CodecTrames.h"
#include "Communication/Trames/EnteteTrame.h"
#include "Communication/Trames/TranscodeurFlux.h"
#include "Plateforme/TypeInfo/CodecEnregistrement.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtEndian>

// The order the frames carry, any body size accepted.
inline constexpr quint32 kOrdreDeuxRoutes = 0x7002;

// A frame's head in that format, announcing that payload length.
inline QByteArray TeteTrameRoutes(TypeFormatTrame format, qsizetype longueur) {
    TypeEnteteTrame tete;
    tete.Format = quint8(format);
    tete.Longueur = quint32(longueur);
    return EncoderEnregistrement(tete);
}

// What a road made of one frame.
struct TypeLectureRoute {
    enum TypeIssue : quint8 { Rien, Lu, Indechiffrable, Malforme };
    TypeIssue Issue = Rien;
    quint32 OrdreId = 0;
    qint32 Ident = 0;
    QByteArray Corps;
    bool operator==(const TypeLectureRoute&) const = default;
};

// A road's outcome without a message.
inline TypeLectureRoute SansMessage(TypeLectureRoute::TypeIssue issue) {
    TypeLectureRoute lecture;
    lecture.Issue = issue;
    return lecture;
}

inline const char* NomIssueRoute(TypeLectureRoute::TypeIssue issue) {
    constexpr const char* kNoms[] = {"rien", "lu", "indéchiffrable", "malformé"};
    return kNoms[issue];
}

class THoteDeuxRoutes : public IHoteCodec {
public:
    explicit THoteDeuxRoutes(const TypeEntreeFluxDonnees& reception) : FReception(reception) {}
    bool Actif() override { return true; }
    bool ActualiserContexte(TypeContexteReception& contexte) override {
        contexte.Reception = FReception;
        contexte.TailleMaxCorps = kTailleMaxTrame;
        return true;
    }
    void EnvoyerTrameTransport(const TypeInfosEchange&, QByteArrayView) override {}
    void SignalerEchangeMalforme(const TypeContexteReception&, const QString& raison) override {
        FIndechiffrable = raison == Trames_RS_TrameIndechiffrable.Texte();
        ++FSignales;
    }
    bool Traiter(const TypeContexteReception&, const TypeInfosEchange& infos, quint32 ordre, QByteArrayView corps) {
        FLecture = {TypeLectureRoute::Lu, ordre, infos.IdentConnexion, corps.toByteArray()};
        ++FMessages;
        return true;
    }
    TypeLectureRoute Lecture() const {
        if (FSignales > 0)
            return SansMessage(FSignales == 1 && FIndechiffrable ? TypeLectureRoute::Indechiffrable
                                                                 : TypeLectureRoute::Malforme);
        if (FMessages == 1) return FLecture;
        return SansMessage(FMessages == 0 ? TypeLectureRoute::Rien : TypeLectureRoute::Malforme);
    }

private:
    TypeEntreeFluxDonnees FReception;
    TypeLectureRoute FLecture;
    int FMessages = 0;
    int FSignales = 0;
    bool FIndechiffrable = false;
};

inline TypeLectureRoute LireRouteDirecte(QByteArrayView trame, const TypeEntreeFluxDonnees& reception) {
    THoteDeuxRoutes hote(reception);
    TCodecTrames codec(hote);
    codec.EnregistrerOrdre(kOrdreDeuxRoutes, QStringLiteral("DEUX_ROUTES"), 0, kTailleMaxTrame,
                           TypeTraitementOrdre::De<&THoteDeuxRoutes::Traiter>(&hote));
    const Ref<TBufferDynamique> buffer = CreerRef<TBufferDynamique>();
    buffer->Put(trame);
    TypeContexteReception contexte;
    codec.TraiterDonneesRecues(*buffer, contexte);
    return hote.Lecture();
}

inline TypeLectureRoute LireRouteFlux(QByteArrayView trame, const TypeEntreeFluxDonnees& reception) {
    // The frame's own head is read before the roads part; one frame exactly.
    if (trame.size() < kTailleEnteteTrame || trame[0] != char(kVersionTrame) || quint8(trame[1]) > FT_Chiffre ||
        qFromLittleEndian<quint32>(trame.data() + 2) != quint64(trame.size() - kTailleEnteteTrame))
        return LireRouteDirecte(trame, reception);
    TTranscodeurFlux transcodeur(trame.sliced(kTailleEnteteTrame).toByteArray(), TypeFormatTrame(trame[1]),
                                 reception);
    TypeEnteteMessage entete;
    // As the codec offers it: a head not read, or not admitted, is left to
    // the direct road.
    if (!transcodeur.LireEntete(entete) || entete.OrdreID != kOrdreDeuxRoutes || entete.TailleCorps > kTailleMaxTrame)
        return LireRouteDirecte(trame, reception);
    transcodeur.Destiner(entete, TypeEntreeFluxDonnees());
    if (!transcodeur.Transcoder())
        return SansMessage(transcodeur.Echec() == TypeEchecFlux::Indechiffrable ? TypeLectureRoute::Indechiffrable
                                                                                : TypeLectureRoute::Malforme);
    return LireRouteDirecte(transcodeur.Trame(), TypeEntreeFluxDonnees());
}
