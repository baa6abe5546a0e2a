/*
 * Builds the dialog on the first call and refills the same one afterwards, so a new message
 * replaces the old.
 */
#include "assets/UpdateDialog.h"

#include "assets/CheckUpdate.h"

void UpdateDialog::Show(const std::string& msg, std::function<void()> onOk, std::function<void()> onCancel) {
  if (!ui) {
    ui = UpdateForHot::UIDialog::CreateInstance();
    parent->update->AddChild(ui);
    ui->MakeFullScreen();
    ui->m_title->text = parent->getValue("tips");
    ui->m_btnOk->title = parent->getValue("ok");
    ui->m_btnCancel->title = parent->getValue("cancel");
  }
  auto* view = ui.get();
  // The actions hold a raw pointer, since a shared one stored in the dialog's own button would
  // keep the dialog alive for good.
  ui->m_btnCancel->SetClick([view, onCancel] {
    if (onCancel) onCancel();
    view->visible = false;
  });
  ui->m_desc->text = msg;
  ui->visible = true;
  ui->m_btnOk->SetClick([view, onOk] {
    if (onOk) onOk();
    view->visible = false;
  });
}
