"""Texts of the popup's input and notice layouts and of the title's message box.

Numbered placeholders are filled when the box or popup opens ({0} the first argument).
"""

TEXTS = {
    1013: ("Choose", "선택", "選択"),
    # the title's message box
    1010005: ("The server is being built. Please come back later.", "서버를 준비하고 있습니다. 나중에 다시 와 주세요.",
              "サーバーを準備中です。また後で来てください。"),
    1010006: ("Sign-in failed. Please try again.", "로그인에 실패했습니다. 다시 시도해 주세요.",
              "サインインに失敗しました。もう一度お試しください。"),
    1010007: ("A new version is available on {0}. Please update the game.", "{0}에 새 버전이 있습니다. 게임을 업데이트해 주세요.",
              "{0}に新しいバージョンがあります。ゲームを更新してください。"),
    1010008: ("Something went wrong. Please try again.", "문제가 발생했습니다. 다시 시도해 주세요.",
              "問題が発生しました。もう一度お試しください。"),
    1010018: ("The farm is under maintenance from {0} to {1}.", "{0}부터 {1}까지 농장 점검 중입니다.",
              "{0}から{1}まで農場はメンテナンス中です。"),
    # the nickname and coupon input
    1010831: ("Choose a nickname for your farm.", "농장에서 쓸 닉네임을 정하세요.", "農場のニックネームを決めてください。"),
    1010832: ("Enter your coupon code.", "쿠폰 코드를 입력하세요.", "クーポンコードを入力してください。"),
    1010833: ("Please enter a nickname.", "닉네임을 입력하세요.", "ニックネームを入力してください。"),
    1010834: ("Please enter a coupon code.", "쿠폰 코드를 입력하세요.", "クーポンコードを入力してください。"),
    1010838: ("The nickname is too short.", "닉네임이 너무 짧습니다.", "ニックネームが短すぎます。"),
    1010839: ("The nickname is too long.", "닉네임이 너무 깁니다.", "ニックネームが長すぎます。"),
    1010840: ("A nickname cannot contain spaces.", "닉네임에는 공백을 쓸 수 없습니다.", "ニックネームに空白は使えません。"),
    1010841: ("A nickname cannot start with a number.", "닉네임은 숫자로 시작할 수 없습니다.", "ニックネームを数字で始めることはできません。"),
    1010842: ("A nickname cannot contain special characters.", "닉네임에는 특수 문자를 쓸 수 없습니다.",
              "ニックネームに特殊文字は使えません。"),
    1010843: ("This nickname cannot be used.", "사용할 수 없는 닉네임입니다.", "このニックネームは使えません。"),
    1010846: ("Registration failed. Please try again.", "등록에 실패했습니다. 다시 시도해 주세요.",
              "登録に失敗しました。もう一度お試しください。"),
    # notices
    1010547: ("Farm tutorial complete", "농장 튜토리얼 완료", "農場チュートリアル完了"),
    1010548: ("You have learned how to look after your farm.", "농장을 돌보는 방법을 배웠습니다.", "農場の世話の仕方を覚えました。"),
    1010549: ("Now defend it in battle!", "이제 전투에서 농장을 지키세요!", "さあ、バトルで農場を守りましょう！"),
    1010579: ("Link your account to keep your farm on any device.", "계정을 연동하면 어느 기기에서나 농장을 이어갈 수 있습니다.",
              "アカウントを連携すると、どの端末でも農場を続けられます。"),
}


def add(text):
    for tid, (en, kr, jp) in TEXTS.items():
        text(tid, en, kr, jp)
