/*
 * Registers itself with QuestsManager as the log source; the text is built on request by the
 * dialogue's formatter.
 */
#include "quests/QAction_SetLogText.h"

#include "quests/QAction_ShowDialog.h"
#include "quests/QuestsManager.h"

bool QAction_SetLogText::Step() {
    QuestsManager::SetLogTextAction(*this);
    return true;
}

std::string QAction_SetLogText::GetCurrentLogText(const Qorquest::ProjectItem& data) {
    return QAction_ShowDialog::GetFormattedText(data);
}
