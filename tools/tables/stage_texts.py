"""Texts of the chapter map, the stage list and the adventure ready dialog."""

TEXTS = {
    1010511: ("{0}: ready for battle", "{0}: 전투 준비", "{0}：バトル準備"),
    1019001: ("Clear the stages of {0} to open new chapters on the map.",
              "{0}의 스테이지를 클리어하면 지도에 새 챕터가 열립니다.",
              "{0}のステージをクリアするとマップに新しいチャプターが開きます。"),
    1019002: ("Five towns need defending today. The more stars, the harder the fight.",
              "오늘 지켜야 할 마을은 다섯 곳입니다. 별이 많을수록 전투가 어렵습니다.",
              "今日守るべき町は5つです。星が多いほど戦いは厳しくなります。"),
}


def add(text):
    for tid, (en, kr, jp) in TEXTS.items():
        text(tid, en, kr, jp)
