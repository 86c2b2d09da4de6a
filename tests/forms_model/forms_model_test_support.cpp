/*
 * Turns dialog states, committed values and refusals into text for gtest's failure messages. gtest
 * picks the PrintTo overloads by argument type, so they stand in corvane::model, outside the
 * unnamed namespace, with their declarations in the header that the test files include. The
 * printer of the options dialog calls those of the text box and the list for the controls nested
 * in it. Nothing here takes part in a comparison, so a field left out of a printer still fails its
 * test but does not show in the message.
 */
#include "forms_model_test_support.h"

namespace corvane::model {

namespace {

// There is no default case, so a compiler that warns about unhandled enumerators points here when
// one is added. The last return serves a value that matches none of them.
const char* Name(WrapperOption option) {
    switch (option) {
        case WrapperOption::Unselected:
            return "Unselected";
        case WrapperOption::Exclude:
            return "Exclude";
        case WrapperOption::Procedure:
            return "Procedure";
        case WrapperOption::Function:
            return "Function";
    }
    return "?";
}

}  // namespace

void PrintTo(const TextBoxState& box, std::ostream* out) {
    *out << '"' << box.text << '"' << (box.enabled ? " enabled" : " disabled")
         << (box.colour == BoxColour::White ? " white" : " grey");
}

// A blank follows each entry, the last included, so entries a and b print as [a b ].
void PrintTo(const ListBoxState& list, std::ostream* out) {
    *out << '[';
    for (const std::string& entry : list.entries) *out << entry << ' ';
    *out << "] selected " << list.selected << (list.enabled ? " enabled" : " disabled");
}

// The library and the host print as numbers, since a scoped enum has no stream output of its own.
void PrintTo(const OptionsFormState& s, std::ostream* out) {
    *out << "\n  Option1 " << Name(s.option1) << ", lblProcFunction \"" << s.lblProcFunction
         << "\", txtProcFunction ";
    PrintTo(s.txtProcFunction, out);
    *out << "\n  chkErr " << s.chkErr << " chkVBCRLF " << s.chkVBCRLF << " chkConcat "
         << s.chkConcat << " txtString \"" << s.txtString << "\"\n  chkVarInsert " << s.chkVarInsert
         << " chkVarDim " << s.chkVarDim << " chkVarName " << s.chkVarName << "\n  OptDatabase "
         << static_cast<int>(s.optDatabase) << " OptVBAccess " << static_cast<int>(s.optVBAccess)
         << " chkConnect " << s.chkConnect << "\n  chkOpenRecordset " << s.chkOpenRecordset
         << " listRecSetType ";
    PrintTo(s.listRecSetType, out);
    *out << "\n  txtRecSetName ";
    PrintTo(s.txtRecSetName, out);
    *out << "\n  chkLoop " << s.chkLoop << " chkAddNew " << s.chkAddNew << " chkEdit " << s.chkEdit
         << " chkExecute " << s.chkExecute << '\n';
}

void PrintTo(const VariableFormState& s, std::ostream* out) {
    *out << "txtVar \"" << s.txtVar << "\" lblField \"" << s.lblField << "\" type "
         << s.selectedType;
}

void PrintTo(const CommittedValues& c, std::ostream* out) {
    *out << "{\"" << c.procedureName << "\", \"" << c.recordsetName << "\", \"" << c.recordsetType
         << "\", \"" << c.databasePath << "\"}";
}

// A refusal that leaves the focus Unchanged ends after the word focus, because its object name is
// empty.
void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << '"' << refusal.message << "\" focus " << ObjectName(refusal.focus);
}

}  // namespace corvane::model
