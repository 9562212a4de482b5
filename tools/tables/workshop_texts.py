"""Texts of the craft workshop and the seed house (its rank-up and change views)."""

TEXTS = {
    # the craft workshop: its title, the recipe titles (1010200 + craft id mod 10), the
    # critical line, the make button's words and the card's note
    1010200: ("Workshop", "공방", "工房"),
    1010201: ("Seed Summon", "씨앗 소환", "種の召喚"),
    1010202: ("Rainbow Seed Summon", "무지개 씨앗 소환", "虹の種の召喚"),
    1010203: ("Magic Stone Craft", "마법석 제작", "魔法石の製作"),
    1010204: ("Critical chance", "대성공 확률", "大成功の確率"),
    1010205: ("Summon", "소환", "召喚"),
    1010206: ("Craft", "제작", "製作"),
    1010210: ("Making more at once raises the critical chance.", "한 번에 많이 만들수록 대성공 확률이 올라갑니다.",
              "一度に多く作るほど大成功の確率が上がります。"),
    # the seed house
    1010322: ("Rank up", "랭크 업", "ランクアップ"),
    1010323: ("Choose a seed", "씨앗을 고르세요", "種を選んでください"),
    1010325: ("Choose the seeds", "씨앗을 고르세요", "種を選んでください"),
    1010326: ("Rank up!", "랭크 업!", "ランクアップ！"),
    1000098: ("Uses {0} seeds to reach rank {1}", "씨앗 {0}개로 랭크 {1} 달성", "種{0}個でランク{1}へ"),
}


def add(text):
    for tid, (en, kr, jp) in TEXTS.items():
        text(tid, en, kr, jp)
