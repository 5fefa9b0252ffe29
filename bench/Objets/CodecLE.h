#pragma once
// The hand-written little-endian codec that the library is measured against:
// the binary format's bytes (32-bit integers; texts as a 32-bit count of
// UTF-8 bytes, then the bytes) put into and taken from a plain byte buffer.

#include <QByteArrayView>
#include <QString>
#include <QtEndian>

#include <stdexcept>
#include <vector>

class TEcrivainLE {
public:
    void Vider() { FOctets.clear(); }
    const std::vector<quint8>& Octets() const { return FOctets; }

    void Entier(qint32 valeur) {
        quint8 octets[4];
        qToLittleEndian(valeur, octets);
        Ajouter(octets, 4);
    }
    void Texte(const QString& texte) { TexteUtf8(texte.toUtf8()); }
    void TexteUtf8(QByteArrayView utf8) {
        Entier(qint32(utf8.size()));
        Ajouter(utf8.data(), size_t(utf8.size()));
    }

private:
    void Ajouter(const void* donnees, size_t taille) {
        const auto* octets = static_cast<const quint8*>(donnees);
        FOctets.insert(FOctets.end(), octets, octets + taille);
    }

    std::vector<quint8> FOctets;
};

// Reads its own copy of the bytes; a short or malformed input throws.
class TLecteurLE {
public:
    void Charger(std::vector<quint8> octets) {
        FOctets = std::move(octets);
        FPosition = 0;
    }
    void Rembobiner() { FPosition = 0; }
    bool ToutLu() const { return FPosition == FOctets.size(); }

    qint32 Entier() {
        Exiger(4);
        const qint32 valeur = qFromLittleEndian<qint32>(FOctets.data() + FPosition);
        FPosition += 4;
        return valeur;
    }
    void Texte(QString& texte) { texte = QString::fromUtf8(TexteUtf8()); }
    // The text's bytes, in place.
    QByteArrayView TexteUtf8() {
        const qint32 taille = Entier();
        if (taille < 0) throw std::runtime_error("negative text size");
        Exiger(size_t(taille));
        const QByteArrayView utf8(FOctets.data() + FPosition, taille);
        FPosition += size_t(taille);
        return utf8;
    }

private:
    void Exiger(size_t taille) const {
        if (taille > FOctets.size() - FPosition) throw std::runtime_error("input too short");
    }

    std::vector<quint8> FOctets;
    size_t FPosition = 0;
};
