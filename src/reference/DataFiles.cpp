#include "reference/DataFiles.h"

#include "platform/FileRead.h"
#include "platform/TextCodec.h"

namespace scrivlet {

DataFileText ReadDataFile(const QString &path)
{
    DataFileText out;
    QByteArray bytes;
    const ReadResult read = ReadRegularFile(path, &bytes);
    switch (read.status) {
    case ReadStatus::Ok:
        out.ok = true;
        out.text = TextCodec::decodeDataFile(bytes);
        break;
    case ReadStatus::Missing:
        out.missing = true;
        out.error = QStringLiteral("Файл «%1» не найден.").arg(path);
        break;
    case ReadStatus::Directory:
        out.error = QStringLiteral("Не удалось прочитать файл «%1»: это папка.").arg(path);
        break;
    case ReadStatus::NotRegular:
        out.error =
            QStringLiteral("Не удалось прочитать файл «%1»: это не обычный файл.").arg(path);
        break;
    case ReadStatus::Failed:
        out.error = QStringLiteral("Не удалось прочитать файл «%1»: %2").arg(path, read.error);
        break;
    }
    return out;
}

} // namespace scrivlet
