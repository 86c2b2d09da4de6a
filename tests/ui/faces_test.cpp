// The desktop's part of the table every face runs (tests/common/build_refusals.json; the
// page's tests run it through the page and corvane-cli): each row's settings put into the
// windows' state as the session holds it, then the main window's Build clicked.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "window_test.h"

namespace corvane::ui::testing {
namespace {

template <class Value>
Value Word(const QJsonObject& fields, const char* name, std::initializer_list<const char*> words,
           Value fallback) {
    const QString word = fields.value(QLatin1String(name)).toString();
    int index = 0;
    for (const char* candidate : words) {
        if (word == QLatin1String(candidate)) return static_cast<Value>(index);
        ++index;
    }
    return fallback;
}

// The windows' state that builds with `fields` (GenerationOptions fields, as the page's
// corvane.build takes them): names as committed by an earlier Apply, the rest live.
void PutIntoSession(model::Session& session, const QJsonObject& fields) {
    const auto flag = [&](const char* name) { return fields.value(QLatin1String(name)).toBool(); };
    const auto text = [&](const char* name) {
        return fields.value(QLatin1String(name)).toString().toStdString();
    };
    model::OptionsFormState& form = session.optionsForm();
    const auto kind =
        Word(fields, "procedureKind", {"None", "Procedure", "Function"}, ProcedureKind::None);
    form.option1 = kind == ProcedureKind::Procedure  ? model::WrapperOption::Procedure
                   : kind == ProcedureKind::Function ? model::WrapperOption::Function
                                                     : model::WrapperOption::Exclude;
    session.committed().procedureName = text("procedureName");
    if (fields.contains(QLatin1String("sqlVariable"))) form.txtString = text("sqlVariable");
    form.optDatabase = Word(fields, "dataLibrary", {"None", "ADO", "DAO"}, DataLibrary::None);
    form.optVBAccess = Word(fields, "hostKind", {"None", "VisualBasic", "Access"}, HostKind::None);
    form.chkConnect = flag("connectDatabase");
    form.chkOpenRecordset = flag("openRecordset");
    session.committed().recordsetName = text("recordsetName");
    session.committed().databasePath = text("databasePath");
    form.chkExecute = flag("execute");
    session.moreOptionsForm().cboParameters =
        Word(fields, "parameters", {"None", "DAO", "ADO"}, ParameterStyle::None);
    session.moreOptionsForm().cboProvider =
        Word(fields, "provider", {"Jet351", "Jet4", "Ace12", "Ace16"}, Provider::Jet351);
    session.moreOptionsForm().cboCodePage =
        Word(fields, "codePage",
             {"None", "Ascii", "Windows1250", "Windows1251", "Windows1252", "Windows1253",
              "Windows1254", "Windows1255", "Windows1256", "Windows1257", "Windows1258"},
             CodePage::None);
}

class FacesTest : public WindowTest {};

TEST_F(FacesTest, TheDesktopRefusesAndAcceptsWhatEveryFaceDoes) {
    QFile file(QStringLiteral(CORVANE_BUILD_REFUSALS_PATH));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << CORVANE_BUILD_REFUSALS_PATH;
    const QJsonArray rows = QJsonDocument::fromJson(file.readAll()).array();
    ASSERT_FALSE(rows.isEmpty());
    MainWindow* main = ShowMain();
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        SCOPED_TRACE(row.value(QLatin1String("what")).toString().toStdString());
        // Every row starts from the windows as created, with an output to keep.
        program().session().CloseOptionsForm();
        program().session().CloseMoreOptionsForm();
        program().session().committed() = {};
        Find<QPlainTextEdit>(main, QStringLiteral("txtSql"))
            ->setPlainText(QStringLiteral("SELECT 1;"));
        Click(Find(main, QStringLiteral("cmd(3)")));
        const std::string before = OutputText();
        ASSERT_FALSE(before.empty());
        messages_.clear();

        PutIntoSession(program().session(), row.value(QLatin1String("options")).toObject());
        Find<QPlainTextEdit>(main, QStringLiteral("txtSql"))
            ->setPlainText(QStringLiteral("SELECT * FROM Orders WHERE ShipCity=\"aaaa\";"));
        Click(Find(main, QStringLiteral("cmd(3)")));
        const QJsonValue message = row.value(QLatin1String("message"));
        if (message.isNull()) {
            EXPECT_TRUE(messages_.empty());
            EXPECT_NE(OutputText(), before);
        } else {
            ASSERT_EQ(messages_.size(), 1u);
            EXPECT_EQ(messages_[0].text, message.toString());
            EXPECT_EQ(OutputText(), before) << "nothing was built";
        }
    }
}

}  // namespace
}  // namespace corvane::ui::testing
