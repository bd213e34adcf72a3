<dialog> — диалоговое окно

Открывается сценарием: dialog.showModal() (модально, с затемнением)
или dialog.show(); закрывается dialog.close() или формой
с method="dialog". Атрибут open — показан сразу (не модально).
