// The code template (.tpl) and auto-correct (.atr) readers: any file is read without harm, and
// what was read comes back the same after writing it and reading it again.
#include "FuzzCheck.h"

#include "documents/SchemeTemplates.h"
#include "platform/TextCodec.h"

using namespace scrivlet;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);

    const SchemeTemplates templates = SchemeTemplates::fromBytes(bytes);
    FuzzCheck(SchemeTemplates::fromBytes(templates.toBytes()) == templates,
              "templates read, written and read again are the same");
    for (const CodeTemplate &t : templates.templates) {
        const PreparedTemplate prepared = PrepareTemplateBody(t.body, QStringLiteral("  "));
        FuzzCheck(prepared.caret >= -1 && prepared.caret <= prepared.text.size(),
                  "the caret of a template lies in its text");
    }

    QString error;
    const AutoCorrectList list = AutoCorrectList::fromBytes(bytes, &error);
    QString again;
    FuzzCheck(AutoCorrectList::fromBytes(list.toBytes(), &again) == list && again.isEmpty(),
              "auto-correct entries read, written and read again are the same");
    // The rule itself, with the file's own text as what was typed.
    const QString typed = QString::fromUtf8(bytes).left(64);
    for (const QChar ending : {QChar(u' '), QChar(u'.'), QChar(u'a')}) {
        if (const auto c = list.correctionFor(typed, ending))
            FuzzCheck(c->length > 0 && c->length <= typed.size(),
                      "a correction replaces typed characters only");
    }
    return 0;
}
