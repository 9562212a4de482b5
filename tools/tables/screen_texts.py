"""Texts of the lobby's smaller screens (the news card carousel, the garden object menu)."""

TEXTS = {
    1011008: ("New chapters", "새로운 챕터", "新しいチャプター"),
    1011009: ("New chapters are open on the map.", "지도에 새로운 챕터가 열렸습니다.", "マップに新しいチャプターが開きました。"),
    1011012: ("Help points", "도움 포인트", "お助けポイント"),
    1011013: ("You earned {0} help points in battles.", "전투에서 도움 포인트 {0}점을 얻었습니다.",
              "バトルでお助けポイントを{0}獲得しました。"),
    1011014: ("Your pots earned {0} help points.", "화분에서 도움 포인트 {0}점을 얻었습니다.",
              "鉢でお助けポイントを{0}獲得しました。"),
    1011015: ("Help points are spent on your friends' farms.", "도움 포인트는 친구의 농장에서 쓸 수 있습니다.",
              "お助けポイントはフレンドの農場で使えます。"),
    # the garden object menu
    1010208: ("Upgrade for {0} gold", "{0} 골드로 업그레이드", "{0}ゴールドでアップグレード"),
    1010373: ("Time left", "남은 시간", "残り時間"),
    1010374: ("Done!", "완료!", "完了！"),
    1010870: ("Take it back to the bag?", "가방으로 회수할까요?", "バッグに戻しますか？"),
}


def add(text):
    for tid, (en, kr, jp) in TEXTS.items():
        text(tid, en, kr, jp)
