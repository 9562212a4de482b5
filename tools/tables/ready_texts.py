"""Texts of the battle-ready and weekly screens, the stage cards, the representative picker
and the options board."""

TEXTS = {
    # stage cards: the weekly stage number, the defense stage's ordinal (English) or number
    1017: ("Stage {0}", "{0}단계", "ステージ{0}"),
    1018: ("{0} Defense", "{0}번째 방어전", "第{0}防衛戦"),
    # the weekly ready layer's start button: no party chosen, a party chosen
    1010401: ("Choose your units", "유닛을 선택하세요", "ユニットを選んでください"),
    1010402: ("Start", "출발", "出発"),
    1010254: ("Choose your representative", "대표 캐릭터를 선택하세요", "代表キャラクターを選んでください"),
    # the options board: the credits and the linked account
    1010131: ("Thank you for playing!", "플레이해 주셔서 감사합니다!", "遊んでくれてありがとう！"),
    1010132: ("Made with care by the farm team.", "농장 팀이 정성껏 만들었습니다.", "農場チームが心を込めて作りました。"),
    1000138: ("Linked", "연동 완료", "連携済み"),
}


def add(text):
    for tid, (en, kr, jp) in TEXTS.items():
        text(tid, en, kr, jp)
