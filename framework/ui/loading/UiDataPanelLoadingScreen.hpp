#pragma once
// The record of a loading screen's panel: the transition that fades it, the canvas it switches and
// the text a screen may put a tip in.
#include "engine/lang/json.hpp"
#include "framework/ui/nodes/UiDataStorageNodeList.hpp"
#include "framework/ui/nodes/UiInteractionNodes.hpp"
#include "framework/ui/nodes/UiTextNodes.hpp"
#include "framework/ui/nodes/UiValueNodes.hpp"

namespace Quorvale::Ui {

class UiDataPanelLoadingScreen : public UiDataStorageNodePanel {
public:
    NodeRef<UiDataStorageNodeAnimate> mainLoadingTransition;
    NodeRef<UiDataStorageNodeCanvas> canvas;
    NodeRef<UiDataStorageNodeText> tipText;

    void DropReferences() override {
        mainLoadingTransition.reset();
        canvas.reset();
        tipText.reset();
        UiDataStorageNodePanel::DropReferences();
    }

    static void Describe(sys::TypeBuilder<UiDataPanelLoadingScreen>& t) {
        t.Named("Quorvale.Ui.UiDataPanelLoadingScreen", "Quorvale").Base<UiDataStorageNodePanel>();
        t.Field("mainLoadingTransition", &UiDataPanelLoadingScreen::mainLoadingTransition);
        t.Field("canvas", &UiDataPanelLoadingScreen::canvas);
        t.Field("tipText", &UiDataPanelLoadingScreen::tipText);
        t.Factory(&DataStorageNode::RowFactory<UiDataPanelLoadingScreen>);
    }
};

}  // namespace Quorvale::Ui
