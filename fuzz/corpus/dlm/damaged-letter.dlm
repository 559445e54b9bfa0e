[DOCUMENT]
To board=24
Board 01=aeohijnifomgdjlbdgdelgldhi000
Board 02=aabffkiabfqlpaafgkpppngklp000
Board 03=aeohijnifomgdjlbdgdelgldhi000
