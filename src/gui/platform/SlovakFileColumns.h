#pragma once

#include <QHash>
#include <QIdentityProxyModel>
#include <QMimeType>

// The file dialog's size, type and date columns in Slovak whatever the
// desktop's language: Qt fills them from the system locale and from the
// file types' descriptions in the user's language, not from the
// translation the program loads.
class SlovakFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override;

    // The texts themselves, for a size in bytes and a time.
    static QString sizeText(qint64 bytes);
    static QString timeText(const QDateTime &time);
    // A file type's description in Slovak ("Obyčajný textový dokument").
    static QString typeName(const QMimeType &type);

private:
    QString typeText(const QModelIndex &source) const;
    mutable QHash<QString, QString> m_typeNames; // file type name -> its Slovak description
};
