/*
 * Holds references to the nodes of the error dialog panel and keeps two hand-written lists of
 * them, one that registers the fields and one that empties them. Both lists name the same members,
 * so a new reference has to be added to each.
 */
#pragma once
// The record of the error dialog panel: the texts it shows and the button that ends it.
#include "engine/lang/json.hpp"
#include "framework/ui/nodes/UiDataStorageNodeList.hpp"
#include "framework/ui/nodes/UiInteractionNodes.hpp"
#include "framework/ui/nodes/UiTextNodes.hpp"

namespace Fennmoor {

class UiDataPanelErrorDialog : public Quorvale::Ui::UiDataStorageNodePanel {
public:
    template <class T>
    using NodeRef = Quorvale::Ui::NodeRef<T>;

    NodeRef<Quorvale::Ui::UiDataStorageNodeText> titleText;
    NodeRef<Quorvale::Ui::UiDataStorageNodeRawText> messageText;
    NodeRef<Quorvale::Ui::UiDataStorageNodeText> confirmText;
    NodeRef<Quorvale::Ui::UiDataStorageNodeButton> retryButton;
    NodeRef<Quorvale::Ui::UiDataStorageNodeRawText> playerIdText;

    // Empties this record's references first, then lets the base panel drop its own.
    void DropReferences() override {
        titleText.reset();
        messageText.reset();
        confirmText.reset();
        retryButton.reset();
        playerIdText.reset();
        UiDataStorageNodePanel::DropReferences();
    }

    // The quoted names are the registered field names; renaming a C++ member leaves them alone.
    // RowFactory supplies the function that makes instances of this type.
    static void Describe(sys::TypeBuilder<UiDataPanelErrorDialog>& t) {
        t.Named("Fennmoor.UiDataPanelErrorDialog", "Fennmoor").Base<Quorvale::Ui::UiDataStorageNodePanel>();
        t.Field("titleText", &UiDataPanelErrorDialog::titleText);
        t.Field("messageText", &UiDataPanelErrorDialog::messageText);
        t.Field("confirmText", &UiDataPanelErrorDialog::confirmText);
        t.Field("retryButton", &UiDataPanelErrorDialog::retryButton);
        t.Field("playerIdText", &UiDataPanelErrorDialog::playerIdText);
        t.Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<UiDataPanelErrorDialog>);
    }
};

}  // namespace Fennmoor
