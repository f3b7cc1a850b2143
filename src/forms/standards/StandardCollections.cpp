/*
 * Edits the standard collections list held in the options and saves the list after each change
 * that goes through. The selection checks, and the question before a deletion, come before any
 * change. A failed save is reported with the registry file's path.
 */
#include "forms/standards/StandardCollections.h"

#include "options/LanguageTable.h"
#include "options/Options.h"
#include "platform/Prompt.h"
#include "platform/Registry.h"

namespace dlg {

int StandardCollections::Count() const
{
    return options_.GetStandards().Count();
}

CollectionValues StandardCollections::At(int i) const
{
    const StandardRecord& record = options_.GetStandards().At(i);
    return {record.name, record.file};
}

void StandardCollections::Add(const CollectionValues& values)
{
    (void)options_.AddStandard(values.name, values.file);
    Store();
}

void StandardCollections::Store() const
{
    // A change the next start has lost must not go unseen.
    if (!options_.SaveStandardsList())
        platform::warn(QStringLiteral("The standard collections could not be stored in %1.\n"
                                      "The change holds until the program ends.")
                           .arg(platform::Registry::filePath()));
}

void StandardCollections::TellNoneSelected() const
{
    (void)platform::ask(Translate(kTextNoneSelected), QString(), platform::PromptButtons::Ok,
                        platform::PromptIcon::Error);
}

std::optional<CollectionValues> StandardCollections::StartModify(int selected) const
{
    // A selection of -1 or one past the end reports kTextNoneSelected instead of reading a record.
    if (!Valid(selected)) {
        TellNoneSelected();
        return std::nullopt;
    }
    return At(selected);
}

void StandardCollections::Modify(int selected, const CollectionValues& values)
{
    // Unlike Add, the list is stored only when ModifyStandard reports success.
    if (options_.ModifyStandard(selected, values.name, values.file))
        Store();
}

bool StandardCollections::Delete(int selected)
{
    if (!Valid(selected)) {
        TellNoneSelected();
        return false;
    }
    // The name is read before the removal, since afterwards the index names another collection or
    // none.
    const QString question = Translate(kTextConfirmDelete) + u'\n' + At(selected).name;
    if (platform::ask(question, QString(), platform::PromptButtons::YesNo, platform::PromptIcon::Question)
        != platform::PromptResult::Yes)
        return false;
    options_.RemoveStandard(selected);
    Store();
    return true;
}

} // namespace dlg
