/*
 * References to the nodes of the error dialog, released and registered through the shared panel
 * record base by way of one field list.
 */
#pragma once
// The record of the error dialog panel: the texts it shows and the button that ends it.
#include "framework/ui/nodes/UiInteractionNodes.hpp"
#include "framework/ui/nodes/UiTextNodes.hpp"
#include "game/ui/panels/UiDataPanelRecord.hpp"

namespace Fennmoor {

// Title and confirm are text nodes, while the message and player id are raw text nodes, so the
// message takes a different node type from the texts around it.
class UiDataPanelErrorDialog : public UiDataPanelRecord<UiDataPanelErrorDialog> {
public:
    static constexpr const char* FullName = "Fennmoor.UiDataPanelErrorDialog";
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> titleText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> messageText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeText> confirmText;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeButton> retryButton;
    NodeRef<::Quorvale::Ui::UiDataStorageNodeRawText> playerIdText;

    // The list order is the registration order; a member left out would be neither registered nor
    // reset.
    static constexpr auto Fields() {
        using Self = UiDataPanelErrorDialog;
        return std::tuple{PanelField{"titleText", &Self::titleText}, PanelField{"messageText", &Self::messageText},
                          PanelField{"confirmText", &Self::confirmText}, PanelField{"retryButton", &Self::retryButton},
                          PanelField{"playerIdText", &Self::playerIdText}};
    }
};

}  // namespace Fennmoor
