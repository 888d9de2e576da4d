#!/usr/bin/env python3
"""Writes the map HUD's panels: content/scenes/uiscene_map_hud.scene.json and
uiscene_visiting_map_hud.scene.json with their node assets (content/Resources/Ui/maphud.json,
visitingmaphud.json), whose nodes are every field of the built records UiDataPanelMapHud and
UiDataPanelVisitMapHud (sub-records included), read from game/ui/panels/UiDataPanels.hpp; and
one small panel per popup the HUD's openers load (a root canvas group and a closing fade).

    tools/map_hud/make_map_hud.py [--out CONTENT_FOLDER]
"""
import argparse
import json
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parents[2]
FADE_SECONDS = 0.25
# Bases without a factory: a record field of such a type stays unassigned.
ABSTRACT = {"Quorvale.Ui.UiDataStorageNodeSelector"}
POPUPS = [
    "uiscene_build_menu", "uiscene_decoration_menu", "uiscene_info_panel", "uiscene_popup_destroy_building",
    "uiscene_small_popup_mayor_missions", "uiscene_facebook_migrate_popup",
    "uiscene_small_popup_town_naming", "uiscene_small_popup_social",
    "uiscene_premium_prize", "uiscene_event_ftue_popup", "uiscene_motd",
    "uiscene_popup_rate_game",
    "uiscene_small_popup_quitgame", "uiscene_small_popup_ignoreprize",
    "uiscene_next_level_information_popup", "uiscene_production",
]
# The lists whose elements the HUD clones: list -> (cell, the template nodes a cell holds).
CELLS = {
    "maphud": {
        "junctionRingList": ("junctionRingCell", [
            "junctionButton", "junctionRingSelector", "junctionRingMinimumProgress", "junctionRingCurrentProgress",
            "junctionRingTransform", "junctionCurrencyText", "junctionCoinDropAnimationUpdate",
            "piggyAnimationSelector", "eventJunctionRingImage"]),
        "upgradeBuildingIconCellList": ("upgradeBuildingIconCell", ["upgradeBuildingIconTransform",
                                                                    "upgradeBuildingSelectorToggle"]),
        "buildingCoinIconCellList": ("buildingCoinIconCell", ["buildingCoinIconTransform", "buildingCoinAnimate"]),
        "chestList": ("chestCell", ["chestButton", "chestUnlockSelector", "chestTimer", "chestProgressText",
                                    "chestHardCurrency", "chestImage", "chestFlipAnimate", "chestTransform"]),
        "productionList": ("productionCell", ["productionTransform", "productionButton", "productionImage",
                                              "productionActiveSelector"]),
    },
    "popup_production": {
        "resourceList": ("resourceCell", ["resourceButton", "resourceFrameImage", "resourceImage", "resourceTransform"]),
    },
}
# The popups that fill their own record's nodes: every field of the record is written.
RECORD_POPUPS = {
    "uiscene_motd": "UiDataPanelMotd",
    "uiscene_popup_destroy_building": "UiDataPanelPopupDestroyBuilding",
    "uiscene_small_popup_town_naming": "UiDataPanelNameTown",
    "uiscene_next_level_information_popup": "UiDataPanelNextLevelInformation",
    "uiscene_build_menu": "UiDataPanelBuildMenu",
    "uiscene_event_ftue_popup": "UiDataPanelEventFtue",
    "uiscene_small_popup_quitgame": "UiDataPanelQuitGame",
    "uiscene_small_popup_ignoreprize": "UiDataPanelQuitGame",
    "uiscene_facebook_migrate_popup": "UiDataPanelFacebookMigration",
    "uiscene_premium_prize": "UiDataPanelPremiumPrize",
    "uiscene_small_popup_mayor_missions": "UiDataPanelMissionPopup",
    "uiscene_popup_rate_game": "UiDataPanelRateGamePopup",
}
# The build menu's card: the record's per-card nodes and one of each card selector, in a cell that
# all three grid lists clone.
BUILD_CARD_NODES = [
    "nameText", "cardPriceText", "cardPriceStatusText", "cardPriceSelector", "cardButton", "cardProgressBar",
    "cardImage", "cardUnlockLevel", "cardBuiltSelector", "cardInfoButton", "ownedText", "requiredText", "cardLevel",
    "cardNextLevel", "barBounceAnimation", "cardSubMenuBuildButton", "cardSubMenuBuildSelector",
    "cardSubMenuBuildCost", "cardSubMenuUpgradeButton", "cardSubMenuUpgradeSelector", "cardSubMenuUpgradeCost",
    "buildTags",
]
BUILD_CARD_SELECTORS = [("cardSelector", "UiDataStorageNodeSelectorBuildCard"),
                        ("affordabilitySelector", "UiDataStorageNodeSelectorAffordability"),
                        ("levelBarSelector", "UiDataStorageNodeSelectorLevelBar")]

# Panels whose records are filled in full: scene -> (asset, records, {list field: (cell, its fields)}).
# A list whose element is another list (a grid's rows) names that list instead of a cell.
CHEST_POPUP = (["UiDataPanelPopupChestOpening"], {
    "verticalList": (None, ["horizontalList"]),
    "horizontalList": ("chestContentCell", ["cardCountText", "cardRarityText", "baseImageSelector", "atLeastSelector",
                                            "cellImage"])})
FULL_PANELS = {
    # The friends grid: rows of five friend cells.
    "uiscene_temporary_social": (["UiDataPanelSocialMenu"], {
        "verticalList": (None, ["horizontalList"]),
        "horizontalList": ("friendCell", ["cellButton", "visitButoon", "nameText", "profileImage", "customImage",
                                          "facebookSelector", "friendLevelText", "townNameText", "giftOnOff",
                                          "inviteCellSelector"])}),
    "uiscene_settings_menu": (["UiDataPanelSettingsMenu"],
                              {"settingsList": ("settingCell", ["settingType", "settingToggle", "settingCellText"])}),
    "uiscene_currency_overlay": (["UiDataPanelCurrencyOverlay", "UiDataPanelCurrencies", "UiDataPanelTransforms"],
                                 {"currencyList": ("currencyCell", ["currencyImage", "currencyTransform"])}),
    "uiscene_chest_opening": (["UiDataPanelChestOpening"], {"cardList": ("cardCell", [
        "cardState", "cardInOutAnimation", "cardLevelBar", "cardLevelText", "cardNextLevelText", "cardProgress",
        "cardImageReference", "cardName", "cardOwned", "cardOwnedCount", "cardRequired", "textBounceAnimation",
        "barFilledAnimation", "multiplierToggle", "multiplierText"])}),
    "uiscene_small_popup_chest_opening": CHEST_POPUP,
    "uiscene_small_popup_buy_chest": CHEST_POPUP,
    "uiscene_small_popup_event_chest": CHEST_POPUP,
    "uiscene_levelup": (["UiDataPanelLevelUp"], {"cardList": ("levelUpCell", ["cardName", "cardRaritySelector",
                                                                               "cardAnimate", "cardImage"])}),
    "uiscene_small_popup_next_junction": (["UiDataPanelPopUpNextJunction"], {}),
    # Each leaderboard row is a list of one cell.
    "uiscene_tower": (["UiDataPanelTowerMenu"], {
        "leagueVerticalList": (None, ["leagueHorizontalList"]),
        "globalLeagueVerticalList": (None, ["leagueHorizontalList"]),
        "leagueHorizontalList": ("leagueCell", ["playernameText", "amountOfTickets", "playerPositionText",
                                                "leagueCellBackingImage"]),
        "prizeHorizontalList": ("prizeCell", ["ticketPrizeAmountNeeded", "prizeImage", "prizeProgress", "claimSelector",
                                              "claimButton", "claimedToggle", "barFillAnimation", "chestButton",
                                              "tierNumber"]),
        "leaguePrizeHorizontalList": ("leaguePrizeCell", ["leaguePrizeImage", "leaguePrizeChestButton",
                                                          "leaguePrizeBackGround", "leaguePosition"]),
        "socialVerticalList": ("socialCell", ["socialMediaImageReference", "socialMediaButton"]),
        "websiteHorizontalList": ("websiteCell", ["websiteButton", "websiteText", "websiteImage"])}),
    "uiscene_small_popup_spend": (["UiDataPanelPopupSpend"], {}),
    "uiscene_event_win": (["UiDataPanelEventWin"], {}),
    "uiscene_small_popup_spend_cards": (["UiDataPanelPopupSpendCard"], {}),
    "uiscene_small_popup_special_offer": (["UiDataPanelOffersPopup"], {}),
    # The hard-currency rows are lists of cells; the cells share the record's card button and image.
    "uiscene_store_menu": (["UiDataPanelStoreMenu"], {
        "hardRowList": (None, ["hardRow"]),
        "hardRow": ("hardCell", ["cardButton", "cardImage", "hardCardCostText", "hardRewardText", "hardTransform"]),
        "softCardList": ("softCell", ["cardButton", "cardImage", "softCardCostText", "softRewardText", "softTransform"]),
        "blueprintCardList": ("blueprintCell", [
            "blueprintCardName", "blueprintCardSelector", "blueprintCardImage", "blueprintLevelBarSelector",
            "blueprintLevelBarProgress", "blueprintLevelBarOwned", "blueprintLevelBarRequired", "blueprintLevelText",
            "blueprintNextLevelText", "blueprintCost", "blueprintTags", "blueprintButton", "blueprintCardBuilt"]),
        "chestCardList": ("chestCell", ["cardButton", "cardImage", "chestCostText", "chestNameText"])}),
    # The shared HUD's mini store: the store's record, of which it fills the hard-currency rows.
    "uiscene_ministore_menu": (["UiDataPanelStoreMenu"], {
        "hardRowList": (None, ["hardRow"]),
        "hardRow": ("hardCell", ["cardButton", "cardImage", "hardCardCostText", "hardRewardText"])}),
    "uiscene_info_panel": (["UiDataPanelInfoPanel"], {"carList": ("carCell", ["carImageReference"]),
                                                      "affinityList": ("affinityCell", ["affinityText",
                                                                                        "affinityTicked"])}),
    "uiscene_decoration_menu": (["UiDataPanelDecorationMenu"], {"horizontalList": ("decorationCell", [
        "nameText", "cardPriceText", "cardPriceUnaffordableText", "numberStoredText", "numberOwnedText", "cardImage",
        "cardSelectButton", "selectorDecorationLocked", "cardUnlockLevelText", "canPlace", "sizeDisplayed", "sizeText",
        "selectorCanAfford", "selectorCurrencyType", "PlaceText"])}),
    # One row a type, each a list of one cell.
    "uiscene_achievement_menu": (["UiDataPanelAchievementMenu"], {
        "verticalList": (None, ["horizontalList"]),
        "horizontalList": ("achievementCell", [
            "cellStarsSelector", "cellRewardValueText", "cellDescriptionText", "cellDescriptionTargetText",
            "cellProgress", "cellCollectButton", "collectRewardValueText", "cellStateSelector", "cellTransform",
            "starOneAnimate", "starTwoAnimate", "starThreeAnimate"])}),
    # All cells in one row: a list the record does not name (ROW_LISTS).
    "uiscene_challenges_menu": (["UiDataPanelChallengeMenu"], {
        "verticalList": (None, ["challengeRow"]),
        "challengeRow": ("challengeCell", ["carName", "rewardAmount", "carImage", "challengeProgress",
                                           "challengeCellState", "cellTransform", "collectButton"])}),
}
# Row lists of a full panel that its record does not name.
ROW_LISTS = {"uiscene_challenges_menu": ["challengeRow"]}


def registered_names():
    """Short class name -> the name UI assets use, from the game's selector and panel sources."""
    names = {}
    for path in list((ROOT / "game/ui").rglob("*.hpp")) + list((ROOT / "game/ui").rglob("*.cpp")):
        for full in re.findall(r'"((?:Fennmoor\.)?UiData[A-Za-z]*)"', path.read_text()):
            names.setdefault(full.split(".")[-1], full)
    return names


def records():
    """Record name -> [(field, C++ type)] from the panel records' headers."""
    text = (ROOT / "game/ui/panels/UiDataPanels.hpp").read_text()
    out = {}
    for match in re.finditer(r"class (UiDataPanel\w+) : public UiDataPanelRecord<\1> \{(.*?)\n\};", text, re.S):
        out[match.group(1)] = re.findall(r"NodeRef<([^>]+)> (\w+);", match.group(2))
        out[match.group(1)] = [(field, kind) for kind, field in out[match.group(1)]]
    return out


def type_key(kind, names):
    kind = kind.strip()
    if kind.startswith("::Quorvale::Ui::"):
        return "Quorvale.Ui." + kind[len("::Quorvale::Ui::"):]
    short = kind.lstrip(":")
    return names.get(short, short)


class Asset:
    def __init__(self, names, all_records):
        self.names, self.records = names, all_records
        self.nodes = {}  # type key -> list of node rows
        self.ids = {}  # id -> type key
        self.animates = []
        # Whether a count's animate gets the authored fade (the HUD panels keep theirs).
        self.count_fades = True

    def add(self, key, row, fade=True):
        self.nodes.setdefault(key, []).append(row)
        self.ids[row["identifier"]] = key
        if key == "Quorvale.Ui.UiDataStorageNodeAnimate" and fade:
            self.animates.append(row["identifier"])

    def row(self, ident):
        return next(r for rows in self.nodes.values() for r in rows if r["identifier"] == ident)

    def cells(self, lists):
        """Points each list at its element: a cell of the named template nodes (the record's own
        cell when it names one), or another list (a grid's rows)."""
        for field, (cell, parts) in lists.items():
            if cell is None:
                self.row(field)["element"] = {"$ref": parts[0]}
                continue
            components = [{"$ref": p} for p in parts if p in self.ids]
            if cell in self.ids:
                self.row(cell)["components"] = components
            else:
                self.add("Quorvale.Ui.UiDataStorageNodeCell", {"identifier": cell, "components": components})
            self.row(field)["element"] = {"$ref": cell}

    def node(self, field, kind, prefix):
        key = type_key(kind, self.names)
        if key in ABSTRACT:
            return None
        ident = field if field not in self.ids else prefix + field[0].upper() + field[1:]
        short = kind.lstrip(":").split("::")[-1]
        if short in self.records:
            self.record(short, ident)
            return ident
        row = {"identifier": ident}
        if key == "Quorvale.Ui.UiDataStorageNodeNumberCountText":
            # In the full panels a count's length is set by the code that counts.
            self.add("Quorvale.Ui.UiDataStorageNodeAnimate", {"identifier": ident + "Count"}, fade=self.count_fades)
            row["animateCountDataStorage"] = {"$ref": ident + "Count"}
        self.add(key, row)
        return ident

    def record(self, name, ident):
        row = {"identifier": ident}
        fields = self.records[name]
        for field, kind in fields:
            made = self.node(field, kind, ident)
            if made:
                row[field] = {"$ref": made}
        # A count progress follows the record's count text.
        counts = [row[f]["$ref"] for f, k in fields if k.endswith("UiDataStorageNodeNumberCountText")]
        for field, kind in fields:
            if kind.endswith("UiDataStorageNodeNumberCountProgress") and counts:
                for node in self.nodes["Quorvale.Ui.UiDataStorageNodeNumberCountProgress"]:
                    if node["identifier"] == row[field]["$ref"]:
                        node["numberCountText"] = {"$ref": counts[0]}
        self.add(type_key(name, self.names), row)

    def json(self):
        return {"format": 1, "mapEntryList": [{"key": k, "value": v} for k, v in self.nodes.items()]}


def fade(ident):
    return {"name": ident, "components": [{"type": "Engine.UI.RectTransform"}, {
        "type": "Quorvale.Ui.UiAnimatePopulatorAlpha",
        "values": {"animationData": ident, "curve": {"keys": [{"time": 0, "value": 0}, {"time": FADE_SECONDS, "value": 1}]}}}]}


def ring(name, transform_node, button_node, ident):
    """A ring's place (its "centre", which the onboarding's tips point at) with its tap area."""
    size = {"sizeDelta": {"x": 120, "y": 120}}
    return {"name": name, "id": ident + "Place", "components": [
        {"type": "Engine.UI.RectTransform", "values": size},
        {"type": "Quorvale.Ui.UiTransformPopulator",
         "values": {"transformData": transform_node, "id": "centre", "ignoreRotation": True, "lateRefresh": True}}],
        "children": [{"name": button_node, "id": ident + "Button", "components": [
            {"type": "Engine.UI.RectTransform", "values": size},
            {"type": "Engine.UI.Image", "values": {"color": {"r": 1, "g": 1, "b": 1, "a": 0}}},
            {"type": "Engine.UI.Button"},
            {"type": "Quorvale.Ui.UiButtonPopulator",
             "values": {"buttonData": button_node, "button": {"$ref": "#" + ident + "Button"}}}]}]}


# The map HUD's on-screen widgets: one ring per junction (a list of the ring cell) and the event's.
WIDGETS = {"maphud": [
    {"name": "junctionRingList", "components": [
        {"type": "Engine.UI.RectTransform"},
        {"type": "Quorvale.Ui.UiListPopulator", "values": {"listData": "junctionRingList", "element": {"$ref": "#ringCell"}}}],
     "children": [{"name": "JunctionRing", "id": "ringCell", "components": [
         {"type": "Engine.UI.RectTransform"},
         {"type": "Quorvale.Ui.UiCellPopulator", "values": {"cellData": "junctionRingCell", "cellElementList": [
             {"$ref": "#ringPlace"}, {"$ref": "#ringButton"}]}}],
         "children": [ring("junctionRingTransform", "junctionRingTransform", "junctionButton", "ring")]}]},
    ring("eventJunctionRingTransform", "eventJunctionRingTransform", "eventJunctionRingButton", "eventRing"),
]}


def scene(name, asset_name, animates, occludes):
    """A popup covers the screen with its shade (an occluder), the HUD panels do not."""
    children = [{"name": "Events", "id": "events", "components": [{"type": "Engine.UI.EventSystem"}]}]
    children += WIDGETS.get(asset_name, [])
    components = [{"type": "Engine.UI.RectTransform"}, {"type": "Engine.UI.Canvas"}, {"type": "Engine.UI.GraphicRaycaster"},
                  {"type": "Quorvale.Ui.UiPanel", "values": {"dataStorage": {"path": "", "asset": asset_name},
                                                              "eventSystem": {"$ref": "#events"}}}]
    if occludes:
        components.append({"type": "Quorvale.Ui.Occluder", "values": {"image": {"$ref": "#shade"}}})
        children.append({"name": "Shade", "id": "shade", "components": [
            {"type": "Engine.UI.RectTransform", "values": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1},
                                                            "sizeDelta": {"x": 0, "y": 0}}},
            {"type": "Engine.UI.Image", "values": {"color": {"r": 0, "g": 0, "b": 0, "a": 0.5}}}]})
    children += [fade(a) for a in animates]
    return {"format": 1, "objects": [{"name": name, "components": components, "children": children}]}


# Objects a panel's code looks for in its scene besides the nodes: the rack-up's model goes under
# the object tagged "RewardNode", whose grandparent is the display it switches off and on.
SCENE_OBJECTS = {
    "uiscene_event_win": [{"name": "RewardDisplay", "children": [{"name": "RewardStage", "children": [
        {"name": "RewardNode", "tag": "RewardNode"}]}]}],
}
# Shader colours a mesh node carries (the two an event sets): scene -> {node: [colour ids]}.
MESH_COLOURS = {"uiscene_event_win": {"mesh": ["_TintColor", "_color2"]},
                "uiscene_chest_opening": {"eventMesh": ["_TintColor", "_color2"]}}


def build_card(asset):
    for ident, key in BUILD_CARD_SELECTORS:
        asset.add(key, {"identifier": ident})
    components = [{"$ref": n} for n in BUILD_CARD_NODES] + [{"$ref": i} for i, _ in BUILD_CARD_SELECTORS]
    asset.add("Quorvale.Ui.UiDataStorageNodeCell", {"identifier": "buildCard", "components": components})
    for row in asset.nodes["Quorvale.Ui.UiDataStorageNodeList"]:
        if row["identifier"] in ("availableGridList", "builtGridList", "lockedGridList"):
            row["element"] = {"$ref": "buildCard"}


def write(path, value):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(value, indent=1) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=str(ROOT / "content"))
    out = pathlib.Path(parser.parse_args().out)
    names, all_records = registered_names(), records()
    for scene_name, record, asset_name in [("uiscene_map_hud", "UiDataPanelMapHud", "maphud"),
                                           ("uiscene_visiting_map_hud", "UiDataPanelVisitMapHud", "visitingmaphud")]:
        asset = Asset(names, all_records)
        asset.record(record, asset_name)
        asset.cells(CELLS.get(asset_name, {}))
        write(out / "Resources/Ui" / (asset_name + ".json"), asset.json())
        write(out / "scenes" / (scene_name + ".scene.json"), scene(scene_name, asset_name, asset.animates, False))
    for popup, (panel_records, lists) in FULL_PANELS.items():
        asset_name = popup.replace("uiscene_", "popup_")
        asset = Asset(names, all_records)
        asset.count_fades = False
        for index, record in enumerate(panel_records):
            asset.record(record, asset_name if index == 0 else asset_name + "_" + record[len("UiDataPanel"):].lower())
        if popup in ("uiscene_store_menu", "uiscene_ministore_menu"):
            asset.add("Quorvale.Ui.UiDataStorageNodeList", {"identifier": "hardRow"})
        for row_list in ROW_LISTS.get(popup, []):
            asset.add("Quorvale.Ui.UiDataStorageNodeList", {"identifier": row_list})
        asset.cells(lists)
        for node, colours in MESH_COLOURS.get(popup, {}).items():
            asset.row(node)["shaderColourList"] = [{"id": c} for c in colours]
        write(out / "Resources/Ui" / (asset_name + ".json"), asset.json())
        made = scene(popup, asset_name, asset.animates, popup != "uiscene_currency_overlay")
        made["objects"][0]["children"] += SCENE_OBJECTS.get(popup, [])
        write(out / "scenes" / (popup + ".scene.json"), made)
    for popup in POPUPS:
        if popup in FULL_PANELS:
            continue
        asset_name = popup.replace("uiscene_", "popup_")
        asset = Asset(names, all_records)
        if popup in RECORD_POPUPS:
            asset.record(RECORD_POPUPS[popup], asset_name)
        if popup == "uiscene_production":
            asset.record("UiDataPanelProduction", asset_name)
            asset.cells(CELLS[asset_name])
        if popup == "uiscene_build_menu":
            build_card(asset)
        if "rootCanvasGroup" not in asset.ids:
            asset.add("Quorvale.Ui.UiDataStorageNodeCanvasGroup", {"identifier": "rootCanvasGroup"})
        if "panelFade" not in asset.ids:
            asset.add("Quorvale.Ui.UiDataStorageNodeAnimate", {"identifier": "panelFade"})
        write(out / "Resources/Ui" / (asset_name + ".json"), asset.json())
        write(out / "scenes" / (popup + ".scene.json"), scene(popup, asset_name, asset.animates, True))


if __name__ == "__main__":
    main()
