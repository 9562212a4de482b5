"""The lobby's shop screen and the period pass beside the top bar, under the hub. The
products come from the shop table: each row is a button on the page of its tab (tab =
id / 10000 - 1), rows of type 3 are the period products. Objects fields reference are
named after the fields. Used by ui_layouts.py."""
import json
import os

from info_layout import H, W, bind, cref, panel, ref, set_fields, shortcut
from result_layout import reward_card

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
TABLE = os.path.join(ROOT, "resources", "tables", "shop_table.json")
TABS = 4
# Static labels: "$n" reads text n + 102 x 10000 (the shop's label band).
LABEL_GROUP = 102
TAB_LABELS = [16, 17, 18, 19]
TITLE_LABEL = 20
PERIOD_TYPE = 3
CONFIRM = [1, 1, 1, 1]
REJECT = [1, 0.35, 0.3, 1]
PRODUCT = (480, 300)
# The pass contents popup: one card per entry of the longest pass, a card step apart.
PASS_CARDS = 3
CARD_STEP = 180


def shop_rows():
    with open(TABLE, encoding="utf-8") as f:
        return json.load(f)["shops"]


def label(lay, button, text):
    obj = next(o for o in lay.objects if o.get("parent") == button["id"] and o["name"] == "label")
    set_fields(obj, "Text", {"text": text})


def goods_slot(lay, parent_id, pos):
    """The first goods slot: an icon that opens its tip, its count below."""
    slot = lay.add("buyTemBase", parent_id, pos, (80, 80), [("Image", {}), ("Button", None), ("ResourceTip", None)])
    bind(slot, slot, "ShowTips")
    lay.text("num", slot["id"], (pos[0], pos[1] - 55), (100, 28), 20)
    return slot


def bonus_slot(lay, parent_id, k, pos):
    slot = lay.add(f"bonusBtns{k}", parent_id, pos, (70, 70),
                   [("Image", {"color": [0.3, 0.3, 0.3, 0.6]}), ("Button", None), ("ResourceTip", None),
                    ("BonusSeedInfo", None)], active=False)
    face = lay.image("face", slot["id"], pos, (60, 60))
    bind(slot, slot, "ShowSeedInfo")
    set_fields(slot, "BonusSeedInfo", {"face": cref(lay, face, "Image")})
    return slot


def product(lay, page_id, row, pos):
    x, y = pos
    obj = lay.add(f"ShopButton{row['id']}", page_id, pos, PRODUCT,
                  [("Image", {"color": [0.95, 0.92, 0.82, 1]}), ("Button", None), ("ShopButton", None)])
    oid = obj["id"]
    bind(obj, obj, "RunShopButton")
    goods = lay.add("goods", oid, (x - 150, y + 40), (160, 200))
    base = goods_slot(lay, goods["id"], (x - 150, y + 70))
    bonus = [bonus_slot(lay, goods["id"], k, (x - 20 + 80 * k, y + 100)) for k in range(2)]
    note = lay.text("noteT", oid, (x + 60, y + 30), (320, 90), 22)
    price = lay.add("price", oid, (x, y - 100), (300, 60))
    pay = lay.image("payTem", price["id"], (x - 100, y - 100), (50, 50))
    num = lay.text("payNumT", price["id"], (x + 20, y - 100), (180, 50), 26)
    cash = lay.text("payCashT", price["id"], (x, y - 100), (260, 50), 26)
    fields = {"shopId": row["id"], "payTem": cref(lay, pay, "Image"), "payNumT": cref(lay, num, "Text"),
              "payCashT": cref(lay, cash, "Text"), "confirmC": CONFIRM, "rejectC": REJECT,
              "noteT": cref(lay, note, "Text"), "bonusBtns": [cref(lay, b, "BonusSeedInfo") for b in bonus],
              "buyTemBase": ref(base)}
    if row["type"] == PERIOD_TYPE:
        sale = lay.image("saleTag", oid, (x + 200, y + 120), (90, 50), (0.9, 0.2, 0.2, 1))
        fields["saleTag"] = ref(sale)
    cover = lay.image("lockCover", oid, pos, PRODUCT, (0, 0, 0, 0.6), active=False)
    back = lay.image("lockBack", cover["id"], pos, (400, 70), (0, 0, 0, 0.5))
    time = lay.text("lockTimeT", back["id"], pos, (380, 60), 26)
    fields["lockTimeT"] = cref(lay, time, "Text")
    set_fields(obj, "ShopButton", fields)
    if row["type"] == PERIOD_TYPE:
        # Above the lock cover: a running pass still shows what it holds.
        lay.button("infoBtn", oid, (x - 200, y + 120), (60, 60), label=False)
    return obj


def shop_panel(lay, hub_id, fields):
    obj = panel(lay, hub_id, "ShopPanel")
    pid = obj["id"]
    obj["components"].append({"type": "LocalizationTextManager", "id": lay.new_id(),
                              "fields": {"groupIndex": LABEL_GROUP}})
    title = lay.text("title", pid, (W / 2, 1800), (400, 60), 34)
    set_fields(title, "Text", {"text": f"${TITLE_LABEL}"})
    gem = lay.image("gemIcon", pid, (820, 1800), (50, 50))
    gems = lay.text("sourceGemT", gem["id"], (930, 1800), (160, 50), 28)
    lay.button("closeBtn", pid, (W / 2, 120), (300, 100), pid, "HideShopPanel")
    tabs, pages, period = [], [], []
    rows = shop_rows()
    for i in range(TABS):
        frame = lay.image(f"tabFrame{i}", pid, (135 + 270 * i, 1660), (250, 110))
        tab = lay.button(f"buttons{i}", frame["id"], (135 + 270 * i, 1660), (230, 90))
        bind(tab, obj, "SetShop", int=i)
        label(lay, tab, f"${TAB_LABELS[i]}")
        tabs.append(ref(tab))
        # One page shows at a time (the first until a tab is chosen): they lie in one place.
        page = lay.add(f"shops{i}", pid, (W / 2, 900), (W, 1400), active=i == 0)
        pages.append(ref(page))
        on_page = [r for r in rows if r["id"] // 10000 - 1 == i]
        for n, row in enumerate(on_page):
            made = product(lay, page["id"], row, (280 + 520 * (n % 2), 1400 - 340 * (n // 2)))
            if row["type"] == PERIOD_TYPE:
                period.append(cref(lay, made, "ShopButton"))
    set_fields(obj, "ShopPanel", {"buttons": tabs, "shops": pages, "sourceGemT": cref(lay, gems, "Text"),
                                  "periodProds": period})
    fields["shopPanel"] = ref(obj)
    return obj


def pass_contents(lay, hub_id):
    """The pass contents popup; its cards are laid out last (see pass_cards)."""
    obj = lay.add("PassRewardPannel", hub_id, (W / 2, H / 2), (W, H),
                  [("Image", {"color": [0, 0, 0, 0.6]}), ("PassRewardPannel", None)], active=False)
    oid = obj["id"]
    window = lay.image("window", oid, (W / 2, H / 2), (760, 720), (0.95, 0.93, 0.85, 1))
    wid = window["id"]
    subject = lay.text("subjectT", wid, (W / 2, H / 2 + 280), (700, 70), 34)
    group = lay.add("rewardGroup", wid, (W / 2, H / 2 + 40), (3 * CARD_STEP, 240))
    got = lay.text("getT", wid, (W / 2, H / 2 - 170), (700, 80), 24)
    lay.button("closeBtn", wid, (W / 2 + 330, H / 2 + 310), (80, 80), oid, "GetReward", label=False)
    set_fields(obj, "PassRewardPannel", {"subjectT": cref(lay, subject, "Text"), "getT": cref(lay, got, "Text")})
    return obj, group


def pass_cards(lay, obj, group):
    """Three cards centred in the group."""
    x, y = lay.point(group["id"])
    cards = []
    for k in range(PASS_CARDS):
        card = reward_card(lay, group["id"], (x + CARD_STEP * (k - (PASS_CARDS - 1) / 2), y))
        card["name"] = f"rewards{k}"
        cards.append(cref(lay, card, "TreasureParam"))
    set_fields(obj, "PassRewardPannel", {"rewards": cards})


PASS_X = 810


def shop_pass(lay, hub_id, fields):
    """The pass beside the top bar: the shield with its time, the reward button in its
    place while a delivery is due, and the layer the reward icons fly in. It stands left of
    the options and account buttons, clear of both."""
    obj = lay.add("shopPass", hub_id, (PASS_X, 1700), (140, 140), [("ShopPassControl", None)])
    oid = obj["id"]
    shield = lay.add("shieldButton", oid, (PASS_X, 1700), (120, 120),
                     [("Image", {}), ("Button", None), ("ResourceTip", None)], active=False)
    bind(shield, shield, "ShowTips")
    lay.text("passTimeT", shield["id"], (PASS_X, 1630), (160, 34), 20)
    reward = lay.button("passRewardBtn", oid, (PASS_X, 1700), (120, 120), oid, "RunPassReward", active=False,
                        label=False)
    con = lay.add("rewardCon", oid, (W / 2, H / 2), (W, H))
    set_fields(obj, "ShopPassControl", {"passRewardBtn": ref(reward), "shieldButton": ref(shield),
                                        "rewardCon": ref(con)})
    fields["shopPass"] = cref(lay, obj, "ShopPassControl")


def shop_screens(lay, hub_id, fields):
    """The shop, its lobby button in the shortcut group, and the pass."""
    since = len(lay.objects)
    shortcuts = next(o for o in lay.objects if o["name"] == "shortCutGroup")
    button = shortcut(lay, "shopBtn", shortcuts["id"])
    set_fields(button, "Button", {"onClick": [{"target": {"ref": hub_id}, "method": "ShowShopPanel", "int": 0}]})
    shop_pass(lay, hub_id, fields)
    shop_panel(lay, hub_id, fields)
    # Above the shop, which opens it from each pass's info button.
    contents, group = pass_contents(lay, hub_id)
    for info in (o for o in lay.objects[since:] if o["name"] == "infoBtn"):
        owner = next(o for o in lay.objects if o["id"] == info["parent"])
        shop_id = next(c for c in owner["components"] if c["type"] == "ShopButton")["fields"]["shopId"]
        bind(info, contents, "SetPannel", int=shop_id)
    pass_cards(lay, contents, group)
